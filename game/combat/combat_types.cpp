/*
 * Registers the component types of the fight in one call, by passing the same registry to each
 * type's own register function in turn.
 */
#include "game/combat/ai_car.h"
#include "game/combat/body.h"
#include "game/combat/bullet.h"
#include "game/combat/fire_controls.h"
#include "game/combat/look_player.h"
#include "game/combat/missile_shoot.h"
#include "game/combat/weapons.h"

namespace tw::game {

void registerCombatTypes(TypeRegistry& types) {
  registerWeaponsType(types);
  registerBulletType(types);
  registerMissileShootType(types);
  registerAiCarType(types);
  registerLookPlayerType(types);
  registerBodyType(types);
  registerFireControlsType(types);
}

}  // namespace tw::game
