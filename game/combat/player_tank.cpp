/*
 * Asks the scene's PlayerTankSource afresh on each call, keeping no result; without a source both
 * lookups give nullptr.
 */
#include "game/combat/player_tank.h"

namespace tw::game {

Object* playerTank(World& world) {
  auto* source = world.findComponent<PlayerTankSource>();
  return source ? source->selectedTank() : nullptr;
}

weapons* playerWeapons(World& world) {
  auto* source = world.findComponent<PlayerTankSource>();
  return source ? source->selectedTankWeapons() : nullptr;
}

}  // namespace tw::game
