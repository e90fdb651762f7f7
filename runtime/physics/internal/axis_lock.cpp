#include "runtime/physics/internal/axis_lock.h"

namespace tw::physics_detail {
namespace {

// Bullet offers no setter for a body's world inverse inertia. An explicit instantiation may name
// a private member, which hands this one out through a pointer to member.
btMatrix3x3 btRigidBody::*invInertiaWorld();
template <btMatrix3x3 btRigidBody::*Member>
struct InvInertiaWorld {
  friend btMatrix3x3 btRigidBody::*invInertiaWorld() { return Member; }
};
template struct InvInertiaWorld<&btRigidBody::m_invInertiaTensorWorld>;

}  // namespace

void lockRotation(btRigidBody& body, const btVector3& free) {
  body.setAngularFactor(free);
  body.updateInertiaTensor();
  if (free == btVector3(1, 1, 1)) return;
  const btMatrix3x3 keep(free.x(), 0, 0, 0, free.y(), 0, 0, 0, free.z());
  btMatrix3x3& tensor = body.*invInertiaWorld();
  tensor = keep * tensor * keep;
}

}  // namespace tw::physics_detail
