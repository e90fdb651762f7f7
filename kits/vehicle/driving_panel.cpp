/*
 * Turns on-screen controls, keys and the tilt reading into one DrivingInput per frame. A stored
 * preference picks one of three steering modes; it is read when the panel is enabled and whenever
 * refreshControllerMode() is called, and it decides which controls show and what readSteer()
 * reads. onFrame() sets the pedals from buttons or key actions, then lets key steering go before
 * the mode's own control. The last steer value is kept, since easing starts from it.
 */
#include "kits/vehicle/driving_panel.h"

#include <cmath>

#include "runtime/input/input_state.h"

#include <algorithm>

#include "kits/vehicle/tilt_reading.h"
#include "runtime/core/reflection.h"
#include "runtime/prefs/int_store.h"

namespace tw::vehicle {
namespace {

bool held(const Ref<Button>& b) { return b && b->held(); }

void show(Object* o, bool visible) {
  if (o) o->setActive(visible);
}

}  // namespace

void DrivingPanel::refreshControllerMode() {
  const prefs::IntStore* store = world().service<prefs::IntStore>();
  const int32_t value = store ? store->getInt(kControllerPref, 0) : 0;
  // Tested before the cast, so `mode_` ends up as one of the three known modes; without a
  // preference store the value is 0.
  if (value >= 0 && value <= 2) {
    mode_ = static_cast<SteeringMode>(value);
  } else {
    world().log().warning("DrivingPanel on '" + object().path() + "': preference \"Controller\" = " +
                       std::to_string(value) + " is not 0, 1 or 2; steering by the wheel");
    mode_ = SteeringMode::Wheel;
  }
  applyVisibility();
}

void DrivingPanel::onEnable() { refreshControllerMode(); }

void DrivingPanel::applyVisibility() {
  show(steeringWheel.get(), mode_ == SteeringMode::Wheel && !isflying);
  show(left ? &left->object() : nullptr, mode_ == SteeringMode::Buttons && !isflying);
  show(right ? &right->object() : nullptr, mode_ == SteeringMode::Buttons && !isflying);
  // Remembered so that onFrame() can notice a change of the plain field `isflying` and run this
  // again.
  appliedFlying_ = isflying;
  applied_ = true;
}

float DrivingPanel::readSteer(float dt) {
  switch (mode_) {
    case SteeringMode::Wheel: {
      if (!steeringWheel || !steeringWheel->activeInHierarchy() || !(steeringWheelMaxAngle > 0.0f)) return 0.0f;
      const float z = math::deltaAngle(0.0f, math::toEuler(steeringWheel->transform().localRotation()).z);
      // The sign flips because a negative z angle steers right: with a maximum of 90 degrees, z =
      // -45 gives 0.5.
      return std::clamp(-z / steeringWheelMaxAngle, -1.0f, 1.0f);
    }
    case SteeringMode::Buttons: {
      // Holding both buttons cancels to 0, so the steer eases back to the middle.
      const float target = (held(right) ? 1.0f : 0.0f) - (held(left) ? 1.0f : 0.0f);
      // At a rate of 4 per second, a frame of 0.02 s moves the steer by at most 0.08.
      return math::moveTowards(input_.steer, target, buttonSteerRate * dt);
    }
    case SteeringMode::Tilt: {
      const TiltReading* tilt = world().service<TiltReading>();
      if (!tilt) {
        const InputState* keys = world().service<InputState>();  // the console's `tilt X`
        return keys ? std::clamp(keys->tilt(), -1.0f, 1.0f) : 0.0f;
      }
      if (!(tiltFullSteerDegrees > 0.0f)) return 0.0f;
      return std::clamp(tilt->rollDegrees / tiltFullSteerDegrees, -1.0f, 1.0f);
    }
  }
  return 0.0f;
}

void DrivingPanel::onFrame() {
  if (!applied_ || appliedFlying_ != isflying) applyVisibility();
  // Keys and pad buttons hold the same actions as the on-screen buttons: one path for all.
  const InputState* keys = world().service<InputState>();
  // A missing input service counts as no key held, so the on-screen buttons still work alone.
  auto action = [keys](std::string_view name) { return keys && keys->action(name); };
  input_.throttle = held(gas) || action("gas") ? 1.0f : 0.0f;
  input_.brake = held(brake) || action("brake") ? 1.0f : 0.0f;
  input_.handbrake = held(handbrake) || action("handbrake");
  // The buttons light while a key holds their action, so the keys show on screen too.
  const std::pair<const Ref<Button>*, const char*> lights[] = {
      {&gas, "gas"}, {&brake, "brake"}, {&handbrake, "handbrake"}, {&left, "left"}, {&right, "right"}};
  for (const auto& [button, name] : lights)
    if (Button* b = button->get()) b->lit = action(name);
  const float keySteer = keys ? keys->steer() : 0.0f;
  if (keySteer != 0.0f || keySteering_) {
    // Keys steer in every mode, eased like the steering buttons; when they let go the panel's
    // own control takes over again.
    input_.steer = math::moveTowards(input_.steer, keySteer, buttonSteerRate * time().delta());
    // Stays set after the keys are released until the steer has eased to within 0.001 of the
    // middle, so the panel's own control takes over from there and not in mid-turn.
    keySteering_ = keySteer != 0.0f || std::abs(input_.steer) > 1e-3f;
    if (keySteering_) return;
  }
  input_.steer = readSteer(time().delta());
}

void registerDrivingPanelType(TypeRegistry& types) {
  // The handler entry exposes refreshControllerMode() by name, for a preference that changes while
  // the panel stays enabled.
  types.add<DrivingPanel>("DrivingPanel")
      .field("gas", &DrivingPanel::gas)
      .field("brake", &DrivingPanel::brake)
      .field("handbrake", &DrivingPanel::handbrake)
      .field("left", &DrivingPanel::left)
      .field("right", &DrivingPanel::right)
      .field("steeringWheel", &DrivingPanel::steeringWheel)
      .field("steeringWheelMaxAngle", &DrivingPanel::steeringWheelMaxAngle).positive(1, 3600).unit("degrees")
      .field("buttonSteerRate", &DrivingPanel::buttonSteerRate).range(0, 1000).unit("1/s")
      .field("tiltFullSteerDegrees", &DrivingPanel::tiltFullSteerDegrees).positive(1, 180).unit("degrees")
      .field("isflying", &DrivingPanel::isflying)
      .handler("refreshControllerMode", &DrivingPanel::refreshControllerMode);
}

}  // namespace tw::vehicle
