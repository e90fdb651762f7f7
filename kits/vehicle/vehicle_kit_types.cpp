#include "kits/vehicle/vehicle_kit_types.h"

#include "kits/vehicle/car_controller.h"
#include "kits/vehicle/car_wheel.h"
#include "kits/vehicle/driving_panel.h"
#include "runtime/core/reflection.h"

namespace tw::vehicle {
namespace {

// Settings grouped in a struct on the controller are still plain named fields in scene files.
template <class Group, class V>
void groupField(TypeBuilder<CarController>& t, const char* name, Group CarController::*group, V Group::*member) {
  t.property<V>(
      name, [group, member](const CarController& c) { return (c.*group).*member; },
      [group, member](CarController& c, const V& v) { (c.*group).*member = v; });
}

// Input fields let the console drive a car that has externalInput set.
template <class V>
void inputField(TypeBuilder<CarController>& t, const char* name, V DrivingInput::*member) {
  t.property<V>(
      name, [member](const CarController& c) { return c.input().*member; },
      [member](CarController& c, const V& v) { c.input().*member = v; });
}

}  // namespace

void registerVehicleKitTypes(TypeRegistry& types) {
  auto car = types.add<CarController>("CarController");
  car.field("FrontLeftWheel", &CarController::FrontLeftWheel)
      .field("FrontRightWheel", &CarController::FrontRightWheel)
      .field("RearLeftWheel", &CarController::RearLeftWheel)
      .field("RearRightWheel", &CarController::RearRightWheel)
      .field("panel", &CarController::panel)
      .field("externalInput", &CarController::externalInput)
      .field("driveType", &CarController::driveType)
      .field("brakeTorque", &CarController::brakeTorque)
      .field("handbrakeTorque", &CarController::handbrakeTorque)
      .field("coastBrakeTorque", &CarController::coastBrakeTorque)
      .field("maxspeed", &CarController::maxspeed)
      .field("ABS", &CarController::ABS)
      .field("TCS", &CarController::TCS)
      .field("antiRoll", &CarController::antiRoll)
      .field("damage", &CarController::damage)
      .field("repairNow", &CarController::repairNow)
      .field("isFlying", &CarController::isFlying);
  groupField(car, "idleRpm", &CarController::engine, &EngineModel::idleRpm);
  groupField(car, "maxRpm", &CarController::engine, &EngineModel::maxRpm);
  groupField(car, "torqueCurve", &CarController::engine, &EngineModel::torqueCurve);
  groupField(car, "gearRatios", &CarController::gearbox, &GearboxSettings::gearRatios);
  groupField(car, "reverseRatio", &CarController::gearbox, &GearboxSettings::reverseRatio);
  groupField(car, "finalDrive", &CarController::gearbox, &GearboxSettings::finalDrive);
  groupField(car, "upShiftRpm", &CarController::gearbox, &GearboxSettings::upShiftRpm);
  groupField(car, "downShiftRpm", &CarController::gearbox, &GearboxSettings::downShiftRpm);
  groupField(car, "shiftDelay", &CarController::gearbox, &GearboxSettings::shiftDelay);
  groupField(car, "maxSteerAngle", &CarController::steering, &SteeringSettings::maxSteerAngle);
  groupField(car, "highSpeedSteerAngle", &CarController::steering, &SteeringSettings::highSpeedSteerAngle);
  groupField(car, "highSpeedSteerKmh", &CarController::steering, &SteeringSettings::highSpeedKmh);
  groupField(car, "impactThreshold", &CarController::damageSettings, &DamageSettings::impactThreshold);
  groupField(car, "damagePerMps", &CarController::damageSettings, &DamageSettings::damagePerMps);
  groupField(car, "maxPowerLoss", &CarController::damageSettings, &DamageSettings::maxPowerLoss);
  groupField(car, "unharmedByTags", &CarController::damageSettings, &DamageSettings::unharmedByTags);
  inputField(car, "inputThrottle", &DrivingInput::throttle);
  inputField(car, "inputBrake", &DrivingInput::brake);
  inputField(car, "inputSteer", &DrivingInput::steer);
  inputField(car, "inputHandbrake", &DrivingInput::handbrake);

  types.add<CarWheel>("CarWheel")
      .field("wheelCollider", &CarWheel::wheelCollider)
      .field("wheelModel", &CarWheel::wheelModel)
      .field("car", &CarWheel::car)
      .field("handbrakeSidewaysGrip", &CarWheel::handbrakeSidewaysGrip);

  types.add<DrivingPanel>("DrivingPanel")
      .field("gas", &DrivingPanel::gas)
      .field("brake", &DrivingPanel::brake)
      .field("handbrake", &DrivingPanel::handbrake)
      .field("left", &DrivingPanel::left)
      .field("right", &DrivingPanel::right)
      .field("steeringWheel", &DrivingPanel::steeringWheel)
      .field("steeringWheelMaxAngle", &DrivingPanel::steeringWheelMaxAngle)
      .field("buttonSteerRate", &DrivingPanel::buttonSteerRate)
      .field("tiltFullSteerDegrees", &DrivingPanel::tiltFullSteerDegrees)
      .field("isflying", &DrivingPanel::isflying)
      .handler("refreshControllerMode", &DrivingPanel::refreshControllerMode);
}

}  // namespace tw::vehicle
