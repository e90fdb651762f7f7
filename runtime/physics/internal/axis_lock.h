#pragma once
// Locks a rigid body's rotation about world axes so the contact solver stays stable.
#include <btBulletDynamicsCommon.h>

namespace tw::physics_detail {

// Bullet's own lock (the angular factor) masks the angular response after the world inverse
// inertia has been applied. For a turned body with unequal inertia that product is not
// symmetric: a contact's effective mass can come out near zero or below it, and the solver
// answers with a runaway impulse (a pitched bike wedged against the heavy tank). Projecting the
// world inverse inertia onto the free axes as well keeps it symmetric and positive semi-definite
// and locks the same axes. Bullet recomputes the tensor whenever it moves the body, so this runs
// before every step.
void lockRotation(btRigidBody& body, const btVector3& free);

}  // namespace tw::physics_detail
