#pragma once
// The way every combat piece reaches the player's tank: the chase camera's tank list at the
// stored "UserCar" index (an index outside the list means the first tank).
#include "runtime/core/world.h"

namespace tw::game {

class weapons;

// The selected tank, or nullptr when the scene has no chase camera or no tanks.
Object* playerTank(World& world);
// The selected tank's weapons (its CarPlane's Fire), or nullptr.
weapons* playerWeapons(World& world);

}  // namespace tw::game
