#pragma once
// One wheel of a kit car: keeps its visual model on its collider's pose, measures how much it
// skids, and softens the rear tyres' side grip while the handbrake is pulled. While its car's
// `isFlying` is set it does nothing at all.
#include "runtime/core/world.h"
#include "runtime/physics/wheel_collider.h"

namespace tw::vehicle {

class CarController;

class CarWheel : public Component {
 public:
  Ref<WheelCollider> wheelCollider;
  Ref<Object> wheelModel;
  Ref<CarController> car;  // found among the ancestors at start when left empty
  // Share of the sideways grip a rear tyre keeps with the handbrake on (lets the tail slide).
  float handbrakeSidewaysGrip = 0.45f;

  float skid() const { return skid_; }  // 0 gripping .. 1 sliding beyond the tyre's peak
  // The sideways stiffness the tyre has without the handbrake.
  float baseSidewaysStiffness() const { return baseSideways_; }
  bool isRear() const;

  void onStart() override;
  void onFrame() override;
  void onPhysicsStep() override;

 private:
  bool frozen() const;
  float skid_ = 0.0f;
  float baseSideways_ = 1.0f;
};

// Registers CarWheel with its fields.
void registerCarWheelType(TypeRegistry& types);

}  // namespace tw::vehicle
