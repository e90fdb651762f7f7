/*
 * Moves flagged bodies up to the first solid surface on their predicted path. sweepFastBodies
 * walks the bodies in serial order, works out each one's displacement over dt and gives it to
 * Bullet's convex sweep, with SurfaceSweep deciding which objects count. It reads the accumulated
 * forces, so those must be applied before it runs.
 */
#include "runtime/physics/internal/fast_bodies.h"

namespace tw::physics_detail {
namespace {

// The nearest surface the body would really collide with: not itself, not triggers, and only
// what the world's pair filter (layers, static-static rules) lets it touch.
class SurfaceSweep : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  SurfaceSweep(btCollisionObject& me, const btOverlapFilterCallback* filter, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), me_(me), filter_(filter) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (other == &me_) return false;
    if (other->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
    if (other->getInternalType() == btCollisionObject::CO_GHOST_OBJECT) return false;
    const Owner* owner = ownerOf(other);
    if (owner && owner->kind == Owner::Kind::Trigger) return false;
    // Needs the body's own broadphase handle, hence the handle check in sweepFastBodies. Without a
    // filter, whatever passed the tests above counts.
    return !filter_ || filter_->needBroadphaseCollision(me_.getBroadphaseHandle(), proxy);
  }

 private:
  btCollisionObject& me_;
  const btOverlapFilterCallback* filter_;
};

}  // namespace

void sweepFastBodies(Simulation& sim, float dt) {
  for (auto& [serial, bp] : sim.bodies) {
    BodyRecord& b = *bp;
    if (!b.body || b.builtKinematic || !b.rb->continuousCollision) continue;
    btRigidBody& body = *b.body;
    if (!body.getBroadphaseHandle() || !body.isInWorld()) continue;
    // The velocity the step will integrate with: this step's pushes and gravity included.
    const btVector3 v = body.getLinearVelocity() + (body.getTotalForce() * body.getInvMass() + body.getGravity()) * dt;
    const btVector3 motion = v * dt;
    const btScalar radius = body.getCcdSweptSphereRadius();
    if (radius <= 0 || motion.length2() <= body.getCcdSquareMotionThreshold()) continue;
    const btTransform from = body.getWorldTransform();
    btTransform to = from;
    to.setOrigin(from.getOrigin() + motion);
    SurfaceSweep hit(body, sim.filter.get(), from.getOrigin(), to.getOrigin());
    const btSphereShape sphere(radius);
    sim.dynamics.convexSweepTest(&sphere, from, to, hit);
    if (!hit.hasHit() || hit.m_closestHitFraction >= 1) continue;
    btTransform at = from;
    // At 180 m/s and a dt of 1/60 s the motion is 3 m, so a hit at fraction 0.4 moves the body 1.2
    // m. Rotation and velocity stay as they were, which leaves the solver the full impact speed to
    // work with.
    at.setOrigin(from.getOrigin() + motion * hit.m_closestHitFraction);
    body.setWorldTransform(at);
    body.setInterpolationWorldTransform(at);
    sim.dynamics.updateSingleAabb(&body);
  }
}

}  // namespace tw::physics_detail
