#pragma once
namespace tw {
class TypeRegistry;
// Registers Rigidbody, the colliders and WheelCollider with their fields.
void registerPhysicsTypes(TypeRegistry& types);
}  // namespace tw
