#pragma once
// Continuous collision for bodies flagged continuousCollision. Bullet's own swept test only
// serves convex shapes, and every body of ours is a compound, so a fast small body (a bullet
// covers 3 m a step) would pass through thin walls untouched. Before each step this sweeps a
// sphere of the body's swept radius along the motion the step is about to make; on a hit it
// moves the body up to the surface, so the step itself finds the contact, resolves it and
// reports it like any other.
#include "runtime/physics/internal/simulation.h"

namespace tw::physics_detail {

void sweepFastBodies(Simulation& sim, float dt);

}  // namespace tw::physics_detail
