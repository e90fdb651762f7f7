#pragma once
// A simulated body. Its shape is the compound of the colliders on its object and descendants
// (down to any nested body). Reading velocity works at any time; writes take effect in the next
// physics step.
#include "runtime/core/component.h"
#include "runtime/core/object_pool.h"
#include "runtime/math/math.h"

namespace tw {

class PhysicsWorld;
namespace physics_detail {
struct BodyRecord;
struct BodyState;
struct Records;
}

enum class ForceMode {
  Force,           // a push over the next physics step: dv = F * 0.02 / mass
  Acceleration,    // dv = a * 0.02, whatever the mass
  Impulse,         // dv = J / mass, at once
  VelocityChange,  // dv, at once
};

class Rigidbody : public Component, public Reusable {
 public:
  float mass = 1.0f;
  float drag = 0.0f;          // linear: v *= 1 / (1 + drag * dt) each step
  float angularDrag = 0.05f;  // angular, likewise
  bool useGravity = true;
  bool isKinematic = false;   // moved by its transform, pushes others, is not pushed
  Vec3 centerOfMass{0.0f};    // in the object's local frame
  bool freezeRotationX = false, freezeRotationY = false, freezeRotationZ = false;  // world axes
  float maxAngularVelocity = 7.0f;  // rad/s
  bool continuousCollision = false;  // swept tests for fast small bodies

  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  Vec3 angularVelocity() const;  // rad/s, about world axes (same handedness as rotations)
  void setAngularVelocity(Vec3 w);
  Vec3 worldCenterOfMass() const;
  Vec3 pointVelocity(Vec3 worldPoint) const;

  void addForce(Vec3 f, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(Vec3 f, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
  void addTorque(Vec3 t, ForceMode mode = ForceMode::Force);

  bool isSleeping() const;
  void wakeUp();

  std::string validate() const;
  void onEnable() override;
  void onDisable() override;
  // A pooled copy taken again starts at rest with no push owed.
  void resetForReuse() override;

 private:
  friend class PhysicsWorld;
  friend struct physics_detail::BodyState;
  friend struct physics_detail::Records;
  PhysicsWorld* registeredWith_ = nullptr;
  physics_detail::BodyRecord* record_ = nullptr;
  // Until the body exists in the simulation, and for pushes owed to the next step.
  Vec3 velocity_{0.0f}, angularVelocity_{0.0f};
  Vec3 pendingForce_{0.0f}, pendingTorque_{0.0f};
};

// Registers Rigidbody with its fields.
void registerRigidbodyType(TypeRegistry& types);

}  // namespace tw
