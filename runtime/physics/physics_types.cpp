#include "runtime/physics/physics_types.h"

#include "runtime/core/reflection.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/rigidbody.h"
#include "runtime/physics/wheel_collider.h"

namespace tw {
namespace {

// The smallest mass (a gram) and size (a millimetre) a body may have: far above what a float
// loses, and small enough for any prop. Bullet divides by both; 1e-40 gave infinite velocities.
constexpr double kSmallestMass = 1e-3;
constexpr double kSmallestSize = 1e-3;

// Friction curves are written as "<curve>.<member>" fields.
void curveFields(TypeBuilder<WheelCollider>& t, const std::string& name, WheelFrictionCurve WheelCollider::*curve) {
  const std::pair<const char*, float WheelFrictionCurve::*> members[] = {
      {"extremumSlip", &WheelFrictionCurve::extremumSlip},   {"extremumValue", &WheelFrictionCurve::extremumValue},
      {"asymptoteSlip", &WheelFrictionCurve::asymptoteSlip}, {"asymptoteValue", &WheelFrictionCurve::asymptoteValue},
      {"stiffness", &WheelFrictionCurve::stiffness},
  };
  for (const auto& entry : members) {
    float WheelFrictionCurve::*ptr = entry.second;  // a plain variable: clang cannot capture a binding
    t.property<float>(
        name + "." + entry.first, [curve, ptr](const WheelCollider& w) { return (w.*curve).*ptr; },
        [curve, ptr](WheelCollider& w, float v) { (w.*curve).*ptr = v; });
  }
}

}  // namespace

// Sizes, radii and masses must be above zero: Bullet makes a zero box that nothing touches and a
// zero mass static, and a negative one breaks the solver.
void registerPhysicsTypes(TypeRegistry& types) {
  types.add<Rigidbody>("Rigidbody")
      .field("mass", &Rigidbody::mass).positive(kSmallestMass, 1e6)
      .field("drag", &Rigidbody::drag)
      .field("angularDrag", &Rigidbody::angularDrag)
      .field("useGravity", &Rigidbody::useGravity)
      .field("isKinematic", &Rigidbody::isKinematic)
      .field("centerOfMass", &Rigidbody::centerOfMass)
      .field("freezeRotationX", &Rigidbody::freezeRotationX)
      .field("freezeRotationY", &Rigidbody::freezeRotationY)
      .field("freezeRotationZ", &Rigidbody::freezeRotationZ)
      .field("maxAngularVelocity", &Rigidbody::maxAngularVelocity)
      .field("continuousCollision", &Rigidbody::continuousCollision);
  types.add<Collider>("Collider")
      .field("isTrigger", &Collider::isTrigger)
      .field("center", &Collider::center)
      .field("friction", &Collider::friction)
      .field("bounciness", &Collider::bounciness);
  types.add<BoxCollider, Collider>("BoxCollider").field("size", &BoxCollider::size).positive(kSmallestSize, 1e5);
  types.add<SphereCollider, Collider>("SphereCollider").field("radius", &SphereCollider::radius).positive(kSmallestSize, 1e5);
  types.add<CapsuleCollider, Collider>("CapsuleCollider")
      .field("radius", &CapsuleCollider::radius).positive(kSmallestSize, 1e5)
      .field("height", &CapsuleCollider::height).range(0, 1e5)
      .field("direction", &CapsuleCollider::direction).range(0, 2);
  types.add<MeshCollider, Collider>("MeshCollider").field("triangles", &MeshCollider::triangles);
  auto wheel = types.add<WheelCollider>("WheelCollider");
  wheel.field("mass", &WheelCollider::mass).positive(kSmallestMass, 1e5)
      .field("radius", &WheelCollider::radius).positive(kSmallestSize, 100)
      .field("suspensionDistance", &WheelCollider::suspensionDistance).range(0, 100)
      .field("center", &WheelCollider::center)
      .field("spring", &WheelCollider::spring)
      .field("damper", &WheelCollider::damper)
      .field("targetPosition", &WheelCollider::targetPosition)
      .field("motorTorque", &WheelCollider::motorTorque)
      .field("brakeTorque", &WheelCollider::brakeTorque)
      .field("steerAngle", &WheelCollider::steerAngle);
  curveFields(wheel, "forwardFriction", &WheelCollider::forwardFriction);
  curveFields(wheel, "sidewaysFriction", &WheelCollider::sidewaysFriction);
}

}  // namespace tw
