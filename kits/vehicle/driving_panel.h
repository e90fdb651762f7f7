#pragma once
// The logic of the on-screen driving buttons: gas, brake, handbrake, steering by an on-screen
// wheel, by left/right buttons or by tilting the device. It fills a DrivingInput that the car
// controller reads. Drawing belongs to the UI layer; this only reads buttons and objects.
//
// The steering layout comes from the preference "Controller" (0 wheel, 1 buttons, 2 tilt),
// read whenever the panel is enabled and when the game calls refreshControllerMode() for a newly
// spawned player vehicle. While `isflying` is set the layout's steering controls are hidden (the
// wheel, or the left and right buttons; tilt has none); gas, brake and handbrake keep working.
#include "kits/vehicle/driving_input.h"
#include "runtime/core/world.h"
#include "runtime/ui/button.h"

namespace tw::vehicle {

enum class SteeringMode { Wheel = 0, Buttons = 1, Tilt = 2 };

class DrivingPanel : public Component {
 public:
  static constexpr const char* kControllerPref = "Controller";

  Ref<Button> gas, brake, handbrake, left, right;
  // Turned by the UI while dragged; its local rotation about z is read back (a clockwise turn,
  // negative z, steers right).
  Ref<Object> steeringWheel;
  float steeringWheelMaxAngle = 90.0f;  // wheel degrees for full lock
  float buttonSteerRate = 4.0f;         // steer units per second while a button is held or released
  float tiltFullSteerDegrees = 30.0f;   // device roll for full lock
  bool isflying = false;

  SteeringMode mode() const { return mode_; }
  const DrivingInput& input() const { return input_; }
  // Reads "Controller" again and shows the matching steering controls.
  void refreshControllerMode();

  void onEnable() override;
  void onFrame() override;

 private:
  float readSteer(float dt);
  void applyVisibility();

  SteeringMode mode_ = SteeringMode::Wheel;
  DrivingInput input_;
  bool appliedFlying_ = false;
  bool applied_ = false;
  bool keySteering_ = false;  // keys are steering, or easing back to the centre
};

// Registers DrivingPanel with its fields and its refreshControllerMode handler.
void registerDrivingPanelType(TypeRegistry& types);

}  // namespace tw::vehicle
