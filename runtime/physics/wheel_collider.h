#pragma once
// A ray-cast wheel: a suspension spring and damper along the wheel's down axis and a tyre that
// pushes the parent Rigidbody each physics step. The wheel object sits under the body; `center`
// is the top of the suspension travel (wheel centre at full compression).
#include "runtime/core/component.h"
#include "runtime/physics/collider.h"
#include "runtime/math/math.h"

namespace tw {

class Collider;
class Rigidbody;
class PhysicsWorld;
namespace physics_detail {
struct WheelStep;
}

// Tyre force per unit of load as a function of slip: rises to the extremum, falls to the asymptote.
struct WheelFrictionCurve {
  float extremumSlip = 0.2f;
  float extremumValue = 1.0f;
  float asymptoteSlip = 0.5f;
  float asymptoteValue = 0.75f;
  float stiffness = 1.0f;  // scales the whole curve (grip of the road or the tyre)

  float evaluate(float slip) const;  // |slip| in, force per load out (times stiffness)
  float peak() const { return extremumValue * stiffness; }
};

struct WheelHit {
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  Vec3 forwardDir{0.0f}, sidewaysDir{0.0f};  // tyre directions on the ground
  Collider* collider = nullptr;  // the collider under the wheel
  float forwardSlip = 0.0f;      // ratio: (wheel surface speed - ground speed) / ground speed
  float sidewaysSlip = 0.0f;     // slip angle, radians
  float force = 0.0f;            // suspension load, newtons
};

class WheelCollider : public Component {
 public:
  float mass = 20.0f;
  float radius = 0.35f;
  float suspensionDistance = 0.3f;
  Vec3 center{0.0f};
  float spring = 35000.0f;  // N/m
  float damper = 4500.0f;   // N s/m
  float targetPosition = 0.5f;  // spring's rest point: 0 fully extended .. 1 fully compressed
  WheelFrictionCurve forwardFriction{0.2f, 1.0f, 0.8f, 0.75f, 1.0f};
  WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
  float motorTorque = 0.0f;  // N m, positive drives forward
  float brakeTorque = 0.0f;  // N m, >= 0
  float steerAngle = 0.0f;   // degrees about the wheel's up axis, positive turns right

  bool isGrounded() const { return grounded_; }
  bool getGroundHit(WheelHit& hit) const;
  float rpm() const;
  float compression() const { return compression_; }  // metres of travel used
  // Where a wheel model goes: centre on the suspension, steered and spun.
  void getWorldPose(Vec3& position, Quat& rotation) const;

  std::string validate() const;
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  void simulate(physics_detail::WheelStep& step);

  PhysicsWorld* registeredWith_ = nullptr;
  uint64_t serial_ = 0;  // in the simulation, while registered
  bool grounded_ = false;
  WheelHit hit_;
  Ref<Collider> hitCollider_;  // the hit's collider may be removed between steps
  float compression_ = 0.0f;
  float spin_ = 0.0f;      // rad/s
  float spinAngle_ = 0.0f; // degrees, for the pose
  float lastBrake_ = 0.0f, lastSteer_ = 0.0f;
  bool reportedInvalid_ = false;
};

// Registers WheelCollider with its fields; each friction curve member is "<curve>.<member>".
void registerWheelColliderType(TypeRegistry& types);

}  // namespace tw
