#pragma once
// The kit's car: engine, automatic gearbox, brakes with anti-lock, traction control, drive type,
// speed-dependent steering, anti-roll bars and a simple damage model, driving the four wheel
// colliders of the body it sits on (next to its Rigidbody).
//
// `isFlying` freezes it completely: while set, its per-frame and physics steps return at once,
// so it reads no input, changes no torque, gear, aid or force, and the wheel colliders keep the
// torques last written (by it or by the game at take-off). The game also uses it as a pause
// switch for the car.
#include <array>
#include <vector>

#include "kits/vehicle/automatic_gearbox.h"
#include "kits/vehicle/damage_model.h"
#include "kits/vehicle/driving_aids.h"
#include "kits/vehicle/driving_input.h"
#include "kits/vehicle/engine_model.h"
#include "kits/vehicle/steering_limit.h"
#include "runtime/core/world.h"
#include "runtime/physics/contact.h"
#include "runtime/physics/rigidbody.h"
#include "runtime/physics/wheel_collider.h"

namespace tw::vehicle {

class CarWheel;
class DrivingPanel;

enum class DriveType { All = 0, Front = 1, Rear = 2 };
}  // namespace tw::vehicle
template <>
inline constexpr int tw::kEnumLast<tw::vehicle::DriveType> = static_cast<int>(tw::vehicle::DriveType::Rear);
namespace tw::vehicle {

class CarController : public Component, public ContactListener {
 public:
  Ref<CarWheel> FrontLeftWheel, FrontRightWheel, RearLeftWheel, RearRightWheel;
  // Where the input comes from; empty: the first DrivingPanel in the scene.
  Ref<DrivingPanel> panel;
  // Set by the keyboard, console or autopilot: the panel is ignored and input() drives.
  bool externalInput = false;

  EngineModel engine;
  GearboxSettings gearbox;
  DriveType driveType = DriveType::All;
  float brakeTorque = 4000.0f;      // N m per wheel at a full pedal
  float handbrakeTorque = 3000.0f;  // N m on each rear wheel
  // N m per wheel while neither pedal is pressed: the drag of tracks and drivetrain. Without it
  // a car left alone keeps any speed a bump or a landing gave it, backwards as well.
  float coastBrakeTorque = 0.0f;
  float maxspeed = 120.0f;          // km/h; the engine gives nothing above it
  bool ABS = true;
  bool TCS = true;
  SteeringSettings steering;
  float antiRoll = 6000.0f;  // N per full suspension travel of difference across an axle
  DamageSettings damageSettings;
  float damage = 0.0f;       // 0 new .. 1 wrecked
  bool repairNow = false;    // a request: the next per-frame step sets damage back to 0
  bool isFlying = false;

  // The input the car drives by; outside writers set externalInput and write here.
  DrivingInput& input() { return input_; }
  const DrivingInput& input() const { return input_; }
  int gear() const { return box_.gear(); }
  float engineRpm() const { return engineRpm_; }
  float speedKmh() const;          // along the nose, negative backwards
  float engineTorqueShare() const;  // what damage leaves of the engine, 0..1
  const std::vector<CarWheel*>& drivenWheels() const { return driven_; }

  std::string validate() const;
  void onStart() override;
  void onFrame() override;
  void onPhysicsStep() override;
  void onCollisionEnter(const Collision& c) override;

 private:
  bool checkSettings();
  void pullInput();
  void collectWheels();
  void applySteering(float speedKmh);
  void applyTorques(float speedKmh);
  void applyAntiRoll(CarWheel* left, CarWheel* right);
  float brakeFor(CarWheel& w, float requested, float speedKmh) const;
  float tractionShare(CarWheel& w) const;

  Ref<Rigidbody> body_;
  DrivingInput input_;
  AutomaticGearbox box_;
  float engineRpm_ = 0.0f;
  std::vector<CarWheel*> wheels_, driven_;  // refreshed every step from the references
  std::array<Ref<WheelCollider>, 4> lastDriven_;  // what it wrote torques to, to let go of them
  std::string invalid_;  // why the car does not drive, empty if it does
  int panelSearchCooldown_ = 0;
};

// Registers CarController with its fields; the engine, gearbox, steering and damage settings
// are plain named fields.
void registerCarControllerType(TypeRegistry& types);

}  // namespace tw::vehicle
