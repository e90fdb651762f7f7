#pragma once
// Whether a reset point is free to put the tank on: no vehicle (anything with a rigid body of
// its own: AI cars, motorbikes, craft, loose pieces) and no wreck stands within the tank's
// footprint around it. A reset into the jam the player is escaping is no reset.
#include "runtime/core/world.h"

namespace tw {
class Rigidbody;
}

namespace tw::game {

// Half the ground a reset tank needs, metres: its hull (2.3 × 4.4) with room to drive off.
inline constexpr float kResetClearance = 3.5f;

// True when something other than `own` (the tank's body) blocks the point at `at`.
bool resetPointBlocked(World& world, Vec3 at, const Rigidbody* own);

}  // namespace tw::game
