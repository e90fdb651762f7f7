/*
 * Gives game code access to a simulated body's motion, whether or not the simulation currently
 * holds a body for it. Reads prefer the Bullet body and fall back on stored values; writes update
 * the stored value and, for a non-kinematic body, Bullet too. Continuous forces and torques add up
 * in pending sums owed to the next physics step, while impulses and velocity changes go through
 * the velocity setters at once. Enabling and disabling joins and leaves the physics world, which
 * shares the record pointer used here.
 */
#include "runtime/physics/rigidbody.h"

#include <cmath>

#include "runtime/core/reflection.h"
#include "runtime/core/world.h"
#include "runtime/physics/internal/simulation.h"
#include "runtime/physics/physics_world.h"

namespace tw {
using namespace physics_detail;

namespace {
// Null for a body built as kinematic, so writes through it never disturb one; reads use any()
// instead.
btRigidBody* live(const BodyRecord* r) { return r && r->body && !r->builtKinematic ? r->body.get() : nullptr; }
btRigidBody* any(const BodyRecord* r) { return r && r->body ? r->body.get() : nullptr; }
// Must equal the world's fixed step, since addTorque() turns accelerations into velocity changes
// with it.
constexpr float kStep = 0.02f;
}  // namespace

Vec3 Rigidbody::velocity() const {
  if (btRigidBody* b = any(record_)) return fromBt(b->getLinearVelocity());
  return velocity_;
}

void Rigidbody::setVelocity(Vec3 v) {
  velocity_ = v;
  if (btRigidBody* b = live(record_)) {
    b->setLinearVelocity(toBt(v));
    // Bullet does not integrate a sleeping body, so without waking it the new velocity would have
    // no effect.
    b->activate(true);
  }
}

Vec3 Rigidbody::angularVelocity() const {
  if (btRigidBody* b = any(record_)) return fromBt(b->getAngularVelocity());
  return angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vec3 w) {
  angularVelocity_ = w;
  if (btRigidBody* b = live(record_)) {
    b->setAngularVelocity(toBt(w));
    b->activate(true);
  }
}

Vec3 Rigidbody::worldCenterOfMass() const {
  if (btRigidBody* b = any(record_)) return fromBt(b->getCenterOfMassPosition());
  return transform().transformPoint(centerOfMass);
}

// Adds the spin's share, w x r: turning at (0, 2, 0) rad/s, a point 1 m along +x from the centre
// gains (0, 0, -2) m/s.
Vec3 Rigidbody::pointVelocity(Vec3 worldPoint) const {
  return velocity() + glm::cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

void Rigidbody::addForce(Vec3 f, ForceMode mode) {
  // One NaN or infinite component makes the sum non-finite, so a single test keeps bad input out
  // of the pending sums.
  if (isKinematic || !std::isfinite(f.x + f.y + f.z)) return;
  switch (mode) {
    case ForceMode::Force: pendingForce_ += f; break;
    // Scaled by mass because the pending sum is a force: 5 m/s² on 2 kg stores 10 N, which over
    // 0.02 s gives 0.1 m/s.
    case ForceMode::Acceleration: pendingForce_ += f * mass; break;
    case ForceMode::Impulse:
      if (mass > 0) setVelocity(velocity() + f / mass);
      break;
    case ForceMode::VelocityChange: setVelocity(velocity() + f); break;
  }
}

void Rigidbody::addForceAtPosition(Vec3 f, Vec3 worldPoint, ForceMode mode) {
  addForce(f, mode);
  addTorque(glm::cross(worldPoint - worldCenterOfMass(), f), mode);
}

void Rigidbody::addTorque(Vec3 t, ForceMode mode) {
  if (isKinematic || !std::isfinite(t.x + t.y + t.z)) return;
  if (mode == ForceMode::Force) {
    pendingTorque_ += t;
    return;
  }
  btRigidBody* b = live(record_);
  if (!b) {
    // Before the body exists there is no inertia yet; treat the turn as a velocity change.
    if (mode == ForceMode::VelocityChange || mode == ForceMode::Acceleration)
      angularVelocity_ += mode == ForceMode::Acceleration ? t * kStep : t;
    return;
  }
  // For an impulse this is the whole change in spin: an inverse inertia of 0.5 and an impulse of 4
  // give 2 rad/s.
  const Vec3 alpha = fromBt(b->getInvInertiaTensorWorld() * toBt(t));
  switch (mode) {
    case ForceMode::Acceleration: setAngularVelocity(angularVelocity() + t * kStep); break;
    case ForceMode::Impulse: setAngularVelocity(angularVelocity() + alpha); break;
    case ForceMode::VelocityChange: setAngularVelocity(angularVelocity() + t); break;
    case ForceMode::Force: break;
  }
}

bool Rigidbody::isSleeping() const {
  btRigidBody* b = any(record_);
  // Without a body in the simulation the answer is false.
  return b && !b->isActive();
}

void Rigidbody::wakeUp() {
  if (btRigidBody* b = live(record_)) b->activate(true);
}

std::string Rigidbody::validate() const {
  // Kinematic bodies skip the mass test; an empty result means valid, and the first failure wins.
  if (!isKinematic && !(std::isfinite(mass) && mass > 0)) return "field 'mass' must be > 0";
  if (!std::isfinite(drag) || drag < 0) return "field 'drag' must be >= 0";
  if (!std::isfinite(angularDrag) || angularDrag < 0) return "field 'angularDrag' must be >= 0";
  if (!std::isfinite(centerOfMass.x + centerOfMass.y + centerOfMass.z)) return "field 'centerOfMass' must be finite";
  return {};
}

void Rigidbody::onEnable() {
  if (PhysicsWorld* physics = PhysicsWorld::of(*this)) physics->add(*this);
}

void Rigidbody::resetForReuse() {
  velocity_ = angularVelocity_ = pendingForce_ = pendingTorque_ = Vec3(0.0f);
  if (btRigidBody* b = live(record_)) {
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
  }
}

void Rigidbody::onDisable() {
  if (registeredWith_) registeredWith_->remove(*this);
}

// The smallest mass is a gram: Bullet divides by it, and 1e-40 gave infinite velocities.
void registerRigidbodyType(TypeRegistry& types) {
  types.add<Rigidbody>("Rigidbody")
      .field("mass", &Rigidbody::mass).positive(1e-3, 1e6).unit("kg")
      .field("drag", &Rigidbody::drag).range(0, 1e3).unit("1/s")
      .field("angularDrag", &Rigidbody::angularDrag).range(0, 1e3).unit("1/s")
      .field("useGravity", &Rigidbody::useGravity)
      .field("isKinematic", &Rigidbody::isKinematic)
      .field("centerOfMass", &Rigidbody::centerOfMass).range(-1e3, 1e3).unit("m")
      .field("freezeRotationX", &Rigidbody::freezeRotationX)
      .field("freezeRotationY", &Rigidbody::freezeRotationY)
      .field("freezeRotationZ", &Rigidbody::freezeRotationZ)
      .field("maxAngularVelocity", &Rigidbody::maxAngularVelocity).range(0, 1e4).unit("rad/s")
      .field("continuousCollision", &Rigidbody::continuousCollision);
}

}  // namespace tw
