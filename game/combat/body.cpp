#include "game/combat/body.h"

#include "game/combat/player_tank.h"
#include "game/combat/weapons.h"

namespace tw::game {

void Body::onStart() { BodyA = object().getComponent<MeshRenderer>(); }

void Body::onBecameVisible() {
  if (weapons* w = playerWeapons(world())) w->bodyRenderer = BodyA;
}

}  // namespace tw::game
