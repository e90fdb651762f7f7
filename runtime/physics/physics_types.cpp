/*
 * Passes the caller's registry in turn to the body, collider and wheel registration functions,
 * keeping no state itself.
 */
#include "runtime/physics/physics_types.h"

#include "runtime/physics/collider.h"
#include "runtime/physics/rigidbody.h"
#include "runtime/physics/wheel_collider.h"

namespace tw {

void registerPhysicsTypes(TypeRegistry& types) {
  registerRigidbodyType(types);
  registerColliderTypes(types);
  registerWheelColliderType(types);
}

}  // namespace tw
