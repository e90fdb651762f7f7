/*
 * Runs one wheel of a car: the frame step moves the model onto the collider's pose, and the
 * physics step sets the side grip and measures skid. onStart() fills in empty references and
 * stores the side stiffness that the physics step works from. Both steps return early while the
 * car is flying or no collider is set.
 */
#include "kits/vehicle/car_wheel.h"

#include <algorithm>
#include <cmath>

#include "kits/vehicle/car_controller.h"
#include "runtime/core/reflection.h"

namespace tw::vehicle {
namespace {

// How far past the friction peak a slip lies: 0 at the peak, 1 at the slide.
float pastPeak(const WheelFrictionCurve& c, float slip) {
  // With the peak at 0.4 and the slide at 0.8, a slip of 0.6 gives 0.5. Without a gap between them
  // the result jumps from 0 to 1 at the peak, which avoids dividing by zero.
  const float span = c.asymptoteSlip - c.extremumSlip;
  if (!(span > 0.0f)) return std::abs(slip) > c.extremumSlip ? 1.0f : 0.0f;
  return std::clamp((std::abs(slip) - c.extremumSlip) / span, 0.0f, 1.0f);
}

}  // namespace

bool CarWheel::isRear() const {
  return car && (car->RearLeftWheel == this || car->RearRightWheel == this);
}

bool CarWheel::frozen() const { return car && car->isFlying; }

void CarWheel::onStart() {
  if (!car) {
    for (Object* o = object().parent(); o && !car; o = o->parent()) car = o->getComponent<CarController>();
  }
  if (!wheelCollider) wheelCollider = object().getComponent<WheelCollider>();
  if (wheelCollider) baseSideways_ = wheelCollider->sidewaysFriction.stiffness;
}

void CarWheel::onFrame() {
  if (frozen() || !wheelCollider) return;
  if (Object* model = wheelModel.get()) {
    Vec3 position;
    Quat rotation;
    wheelCollider->getWorldPose(position, rotation);
    model->transform().setPositionAndRotation(position, rotation);
  }
}

void CarWheel::onPhysicsStep() {
  if (frozen() || !wheelCollider) return;
  WheelCollider& wc = *wheelCollider;
  const bool handbrake = car && isRear() && car->input().handbrake;
  // Scaled from the stored base and not from the current value, which would shrink on each step:
  // 0.45, then 0.2025.
  wc.sidewaysFriction.stiffness = handbrake ? baseSideways_ * std::clamp(handbrakeSidewaysGrip, 0.0f, 1.0f) : baseSideways_;

  WheelHit hit;
  skid_ = wc.getGroundHit(hit) ? std::max(pastPeak(wc.forwardFriction, hit.forwardSlip),
                                          pastPeak(wc.sidewaysFriction, hit.sidewaysSlip))
                               : 0.0f;
}

void registerCarWheelType(TypeRegistry& types) {
  types.add<CarWheel>("CarWheel")
      .field("wheelCollider", &CarWheel::wheelCollider)
      .field("wheelModel", &CarWheel::wheelModel)
      .field("car", &CarWheel::car)
      .field("handbrakeSidewaysGrip", &CarWheel::handbrakeSidewaysGrip).range(0, 1);
}

}  // namespace tw::vehicle
