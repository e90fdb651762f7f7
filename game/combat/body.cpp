/*
 * Offers a vehicle's mesh to the player's weapons: onStart looks up both, and onBecameVisible
 * hands the mesh over, replacing the candidate set before it.
 */
#include "game/combat/body.h"

#include "game/combat/player_tank.h"
#include "game/combat/weapons.h"
#include "runtime/core/reflection.h"

namespace tw::game {

void Body::onStart() {
  BodyA = object().getComponent<MeshRenderer>();
  weapons_ = playerWeapons(world());
}

void Body::onBecameVisible() {
  // Tries again in case the weapons couldn't be found at start-up.
  if (!weapons_) weapons_ = playerWeapons(world());
  if (weapons* w = weapons_.get()) w->bodyRenderer = BodyA;
}

void registerBodyType(TypeRegistry& types) { types.add<Body>("Body").field("BodyA", &Body::BodyA); }

}  // namespace tw::game
