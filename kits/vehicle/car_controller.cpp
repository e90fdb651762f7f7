/*
 * Drives a four-wheeled car by turning one driver input into steering angles, motor and brake
 * torques and anti-roll forces. Each physics step checks the settings, takes the input, collects
 * the wheels, lets the gearbox choose a gear and derives the engine speed from it; steering and
 * torque code then work from that shared state, so the order matters. With the aids on, slip
 * measured at a wheel trims its torques. Collisions raise the damage, which lowers engine torque,
 * and the last part registers the settings as named fields.
 */
#include "kits/vehicle/car_controller.h"

#include <algorithm>
#include <cmath>

#include "kits/vehicle/car_wheel.h"
#include "kits/vehicle/driving_panel.h"
#include "runtime/core/reflection.h"

namespace tw::vehicle {
namespace {

constexpr float kMpsToKmh = 3.6f;
constexpr float kRpmToRadPerSecond = 2.0f * math::kPi / 60.0f;
constexpr float kTopSpeedFadeKmh = 2.0f;  // the engine fades out over the last 2 km/h
constexpr int kPanelSearchInterval = 50;  // physics steps between searches for a panel

WheelCollider* colliderOf(CarWheel* w) { return w ? w->wheelCollider.get() : nullptr; }

// Ground speed and slip of a grounded wheel along its tyre's forward direction.
struct WheelSlip {
  bool grounded = false;
  float slip = 0.0f;
  float gripTorque = 0.0f;  // most brake or drive torque the tyre can pass to the road now
};

// Reads how a wheel's tyre moves against the road. A wheel off the ground returns the defaults, so
// callers test `grounded` before they use slip or grip.
WheelSlip measure(const Rigidbody& body, const WheelCollider& wc) {
  WheelHit hit;
  if (!wc.getGroundHit(hit)) return {};
  // The velocity is taken at the contact point rather than at the body's centre, so a yawing car
  // gives each wheel its own ground speed.
  const float ground = glm::dot(body.pointVelocity(hit.point), hit.forwardDir);
  const float surface = wc.rpm() * kRpmToRadPerSecond * wc.radius;
  // Force on the ground times peak friction is the largest tyre force; times the radius it becomes
  // a torque that compares directly with brake torque.
  return {true, slipRatio(surface, ground), hit.force * wc.forwardFriction.peak() * wc.radius};
}

}  // namespace

float CarController::speedKmh() const {
  if (!body_) return 0.0f;
  return glm::dot(body_->velocity(), transform().forward()) * kMpsToKmh;
}

float CarController::engineTorqueShare() const { return enginePowerShare(damageSettings, damage); }

std::string CarController::validate() const {
  if (!object().getComponent<Rigidbody>()) return "needs a Rigidbody on its object";
  const std::pair<const char*, const Ref<CarWheel>*> refs[] = {{"FrontLeftWheel", &FrontLeftWheel},
                                                               {"FrontRightWheel", &FrontRightWheel},
                                                               {"RearLeftWheel", &RearLeftWheel},
                                                               {"RearRightWheel", &RearRightWheel}};
  for (const auto& [name, ref] : refs)
    if (!*ref) return std::string(name) + " is not set";
  if (std::string e = engine.validate(); !e.empty()) return e;
  if (std::string e = gearbox.validate(); !e.empty()) return e;
  if (!(brakeTorque >= 0.0f)) return "brakeTorque must be >= 0";
  if (!(handbrakeTorque >= 0.0f)) return "handbrakeTorque must be >= 0";
  if (!(coastBrakeTorque >= 0.0f)) return "coastBrakeTorque must be >= 0";
  if (driveType != DriveType::All && driveType != DriveType::Front && driveType != DriveType::Rear)
    return "driveType must be 0 (all), 1 (front) or 2 (rear)";
  if (!(maxspeed > 0.0f)) return "maxspeed must be above 0";
  if (!(antiRoll >= 0.0f)) return "antiRoll must be >= 0";
  return {};
}

void CarController::onStart() {
  body_ = object().getComponent<Rigidbody>();
  box_.reset();
}

bool CarController::checkSettings() {
  // Scene files, the console and the game all write these fields, so they are checked where
  // they are used; a problem is reported once, when it appears.
  std::string problem = validate();
  // `invalid_` still holds the result of the previous check, so the same problem stays silent on
  // later steps while a different one is logged again.
  if (problem != invalid_ && !problem.empty()) {
    world().log().error("CarController on '" + object().path() + "': " + problem + "; it will not drive");
    // A car that stops being driven must not keep the last drive torque.
    for (const Ref<WheelCollider>& wc : lastDriven_)
      if (wc) wc->motorTorque = 0.0f;
  }
  invalid_ = std::move(problem);
  // std::clamp passes NaN through, so a value that is not finite becomes 0 first.
  damage = std::clamp(std::isfinite(damage) ? damage : 0.0f, 0.0f, 1.0f);
  return invalid_.empty();
}

void CarController::onFrame() {
  if (isFlying) return;
  // The flag is cleared once served, so one request repairs once; a request made while flying
  // waits until `isFlying` is off.
  if (repairNow) {
    damage = 0.0f;
    repairNow = false;
  }
}

void CarController::pullInput() {
  if (!externalInput) {
    // The counter starts at 0, so the first step without a panel searches at once; after a search
    // that finds nothing, the next comes 50 steps later, which spares a scene-wide search on every
    // step.
    if (!panel && --panelSearchCooldown_ <= 0) {
      panel = world().findComponent<DrivingPanel>();
      panelSearchCooldown_ = kPanelSearchInterval;
    }
    if (panel) input_ = panel->input();
  }
  // Outside writers reach `input_` directly, so it is clamped here, before the gearbox, steering
  // and torque code read it.
  input_ = input_.clamped();
}

void CarController::collectWheels() {
  wheels_.clear();
  driven_.clear();
  const bool frontDriven = driveType != DriveType::Rear, rearDriven = driveType != DriveType::Front;
  const std::array<CarWheel*, 4> all{FrontLeftWheel.get(), FrontRightWheel.get(), RearLeftWheel.get(),
                                     RearRightWheel.get()};
  for (std::size_t i = 0; i < all.size(); ++i) {
    CarWheel* w = all[i];
    // Written before the null test so that all four slots match the current wheels;
    // checkSettings() uses them to zero the torques when the car stops driving.
    lastDriven_[i] = colliderOf(w);
    if (!lastDriven_[i]) continue;
    wheels_.push_back(w);
    // Slots 0 and 1 are the front axle and 2 and 3 the rear, so this test depends on the order of
    // `all`.
    if (i < 2 ? frontDriven : rearDriven) driven_.push_back(w);
  }
}

void CarController::onPhysicsStep() {
  if (isFlying) return;
  if (!checkSettings() || !body_) return;
  pullInput();
  collectWheels();
  const float speed = speedKmh();

  float wheelRpm = 0.0f;
  for (CarWheel* w : driven_) wheelRpm += w->wheelCollider->rpm();
  if (!driven_.empty()) wheelRpm /= static_cast<float>(driven_.size());
  // The gear is settled first because the ratio in the next line, the pedal roles and the wheel
  // torque all depend on it.
  box_.update(gearbox, wheelRpm, speed, input_.throttle, input_.brake, time().delta());
  engineRpm_ = engine.rpmFromWheels(wheelRpm, box_.overallRatio(gearbox));

  applySteering(speed);
  applyTorques(speed);
  applyAntiRoll(FrontLeftWheel.get(), FrontRightWheel.get());
  applyAntiRoll(RearLeftWheel.get(), RearRightWheel.get());
}

void CarController::applySteering(float speed) {
  const float angle = input_.steer * steerLimitDegrees(steering, speed);
  for (CarWheel* w : {FrontLeftWheel.get(), FrontRightWheel.get()})
    if (WheelCollider* wc = colliderOf(w)) wc->steerAngle = angle;
}

// Gives the brake torque a wheel gets after anti-lock. Without ABS, or with the wheel in the air
// where no slip can be read, the request passes unchanged.
float CarController::brakeFor(CarWheel& w, float requested, float speed) const {
  const WheelCollider& wc = *w.wheelCollider;
  if (!ABS) return requested;
  const WheelSlip s = measure(*body_, wc);
  if (!s.grounded) return requested;
  AntiLockSettings abs;
  // A peak at slip 0.4, for example, gives a limit of 0.5.
  abs.lockSlip = wc.forwardFriction.extremumSlip * 1.25f;  // let go just past the tyre's peak
  return antiLockBrakeTorque(abs, requested, s.slip, s.gripTorque, speed);
}

// Gives the part of the motor torque a wheel keeps, from 1 down to 0. It stays 1 without TCS and
// for a wheel in the air.
float CarController::tractionShare(CarWheel& w) const {
  const WheelCollider& wc = *w.wheelCollider;
  if (!TCS) return 1.0f;
  const WheelSlip s = measure(*body_, wc);
  if (!s.grounded) return 1.0f;
  // Full torque up to the tyre's peak, none once it slides.
  return tractionTorqueShare({wc.forwardFriction.extremumSlip, wc.forwardFriction.asymptoteSlip}, s.slip);
}

void CarController::applyTorques(float speed) {
  const PedalDemand pedals = box_.pedals(input_.throttle, input_.brake);
  // With maxspeed 120 the share is 1 up to 118 km/h, 0.5 at 119 and 0 from 120 on. Taking the
  // absolute speed applies the same limit in reverse.
  const float topSpeedShare = math::clamp01((maxspeed - std::abs(speed)) / kTopSpeedFadeKmh);
  // overallRatio() is negative in reverse, which turns the torque backwards without a separate
  // case. With the default gears, 300 N m left after all shares gives 300 * 3.2 * 3.6 = 3456 N m
  // in first, or 864 per wheel with four driven.
  const float wheelTorque = engine.torqueAt(engineRpm_) * pedals.drive * engineTorqueShare() * topSpeedShare *
                            box_.overallRatio(gearbox);
  const float perDriven = driven_.empty() ? 0.0f : wheelTorque / static_cast<float>(driven_.size());
  const bool coasting = input_.throttle <= 0.0f && input_.brake <= 0.0f;
  const float requestedBrake =
      std::max(brakeTorque * pedals.brake, coasting ? coastBrakeTorque : 0.0f);

  for (CarWheel* w : wheels_) {
    WheelCollider& wc = *w->wheelCollider;
    const bool driven = std::find(driven_.begin(), driven_.end(), w) != driven_.end();
    // Wheels that are not driven are set to 0 explicitly, so changing `driveType` leaves no old
    // torque on them.
    wc.motorTorque = driven && perDriven != 0.0f ? perDriven * tractionShare(*w) : 0.0f;
    float brake = brakeFor(*w, requestedBrake, speed);
    // The handbrake is meant to lock the rear wheels, so anti-lock does not touch it.
    if (input_.handbrake && w->isRear()) brake = std::max(brake, handbrakeTorque);
    wc.brakeTorque = brake;
  }
}

// Works like an anti-roll bar: it compares how far the two suspensions of an axle are compressed,
// as a share of their travel, and pushes the body against the difference.
void CarController::applyAntiRoll(CarWheel* left, CarWheel* right) {
  WheelCollider* l = colliderOf(left);
  WheelCollider* r = colliderOf(right);
  if (!l || !r || antiRoll <= 0.0f) return;
  const auto travel = [](const WheelCollider& wc) {
    // A wheel in the air counts as fully extended, and the distance test avoids a division by
    // zero.
    return wc.isGrounded() && wc.suspensionDistance > 0.0f ? wc.compression() / wc.suspensionDistance : 0.0f;
  };
  // The more compressed side is lifted and the other pulled down, against the roll.
  const float force = (travel(*l) - travel(*r)) * antiRoll;
  // With shares of 0.6 left and 0.4 right and antiRoll 6000, the force is 1200 N, up on the left
  // and down on the right.
  const Vec3 up = transform().up();
  if (l->isGrounded()) body_->addForceAtPosition(up * force, l->transform().position());
  if (r->isGrounded()) body_->addForceAtPosition(-up * force, r->transform().position());
}

void CarController::onCollisionEnter(const Collision& c) {
  if (isFlying) return;
  if (c.object && !damageSettings.harms(c.object->tag())) return;
  float impact = c.contacts.empty() ? glm::length(c.relativeVelocity) : 0.0f;
  // The largest speed along a contact normal counts, so scraping along a wall at 20 m/s with 1 m/s
  // into it is an impact of 1. Without contacts the full relative speed is used.
  for (const ContactPoint& p : c.contacts) impact = std::max(impact, std::abs(glm::dot(c.relativeVelocity, p.normal)));
  damage = damageFromImpact(damageSettings, damage, impact);
}

namespace {

// Settings grouped in a struct on the controller are still plain named fields in scene files.
template <class Group, class V>
TypeBuilder<CarController>& groupField(TypeBuilder<CarController>& t, const char* name, Group CarController::*group,
                                       V Group::*member) {
  return t.property<V>(
      name, [group, member](const CarController& c) { return (c.*group).*member; },
      [group, member](CarController& c, const V& v) { (c.*group).*member = v; });
}

// Input fields let the console drive a car that has externalInput set.
template <class V>
TypeBuilder<CarController>& inputField(TypeBuilder<CarController>& t, const char* name, V DrivingInput::*member) {
  // Writes go straight to `input_`; unless externalInput is set, the input of a panel that is
  // present replaces them at the next driven physics step.
  return t.property<V>(
      name, [member](const CarController& c) { return c.input().*member; },
      [member](CarController& c, const V& v) { c.input().*member = v; });
}

}  // namespace

// The limits are those a car can be built with at all; validate() still checks what depends on
// more than one field (maxRpm above idleRpm, gears falling, shift points in order).
void registerCarControllerType(TypeRegistry& types) {
  constexpr double kMostTorque = 1e7;  // N m: far beyond any wheel, still a sane float
  auto car = types.add<CarController>("CarController");
  // The strings are the names scene files use, so renaming a member must leave them as they are.
  car.field("FrontLeftWheel", &CarController::FrontLeftWheel)
      .field("FrontRightWheel", &CarController::FrontRightWheel)
      .field("RearLeftWheel", &CarController::RearLeftWheel)
      .field("RearRightWheel", &CarController::RearRightWheel)
      .field("panel", &CarController::panel)
      .field("externalInput", &CarController::externalInput)
      .field("driveType", &CarController::driveType)
      .field("brakeTorque", &CarController::brakeTorque).range(0, kMostTorque).unit("N m")
      .field("handbrakeTorque", &CarController::handbrakeTorque).range(0, kMostTorque).unit("N m")
      .field("coastBrakeTorque", &CarController::coastBrakeTorque).range(0, kMostTorque).unit("N m")
      .field("maxspeed", &CarController::maxspeed).positive(0.1, 2000).unit("km/h")
      .field("ABS", &CarController::ABS)
      .field("TCS", &CarController::TCS)
      .field("antiRoll", &CarController::antiRoll).range(0, 1e8).unit("N")
      .field("damage", &CarController::damage).range(0, 1)
      .field("repairNow", &CarController::repairNow)
      .field("isFlying", &CarController::isFlying);
  groupField(car, "idleRpm", &CarController::engine, &EngineModel::idleRpm).positive(1, 1e5).unit("rpm");
  groupField(car, "maxRpm", &CarController::engine, &EngineModel::maxRpm).positive(1, 1e5).unit("rpm");
  groupField(car, "torqueCurve", &CarController::engine, &EngineModel::torqueCurve).unit("[rpm, N m]");
  groupField(car, "gearRatios", &CarController::gearbox, &GearboxSettings::gearRatios).positive(1e-3, 100);
  groupField(car, "reverseRatio", &CarController::gearbox, &GearboxSettings::reverseRatio).positive(1e-3, 100);
  groupField(car, "finalDrive", &CarController::gearbox, &GearboxSettings::finalDrive).positive(1e-3, 100);
  groupField(car, "upShiftRpm", &CarController::gearbox, &GearboxSettings::upShiftRpm).positive(1, 1e5).unit("rpm");
  groupField(car, "downShiftRpm", &CarController::gearbox, &GearboxSettings::downShiftRpm).positive(1, 1e5).unit("rpm");
  groupField(car, "shiftDelay", &CarController::gearbox, &GearboxSettings::shiftDelay).range(0, 60).unit("s");
  groupField(car, "maxSteerAngle", &CarController::steering, &SteeringSettings::maxSteerAngle).range(0, 90).unit("degrees");
  groupField(car, "highSpeedSteerAngle", &CarController::steering, &SteeringSettings::highSpeedSteerAngle)
      .range(0, 90)
      .unit("degrees");
  // The field name differs here from the member name, highSpeedKmh.
  groupField(car, "highSpeedSteerKmh", &CarController::steering, &SteeringSettings::highSpeedKmh)
      .positive(0.1, 2000)
      .unit("km/h");
  groupField(car, "impactThreshold", &CarController::damageSettings, &DamageSettings::impactThreshold)
      .range(0, 1e4)
      .unit("m/s");
  groupField(car, "damagePerMps", &CarController::damageSettings, &DamageSettings::damagePerMps)
      .range(0, 1)
      .unit("1 per m/s");
  groupField(car, "maxPowerLoss", &CarController::damageSettings, &DamageSettings::maxPowerLoss).range(0, 1);
  groupField(car, "unharmedByTags", &CarController::damageSettings, &DamageSettings::unharmedByTags);
  inputField(car, "inputThrottle", &DrivingInput::throttle).range(0, 1);
  inputField(car, "inputBrake", &DrivingInput::brake).range(0, 1);
  inputField(car, "inputSteer", &DrivingInput::steer).range(-1, 1);
  inputField(car, "inputHandbrake", &DrivingInput::handbrake);
}

}  // namespace tw::vehicle
