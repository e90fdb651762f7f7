/*
 * Chooses the gear of an automatic gearbox and answers what that gear means for ratio and pedals.
 * update() advances the shift timer and picks the gear, shiftTo() sets it and restarts the timer,
 * and overallRatio() and pedals() read the gear now set, so they follow update() within a step.
 * The settings come in with each call and must hold at least one gear, which validate() checks.
 */
#include "kits/vehicle/automatic_gearbox.h"

#include <cmath>

namespace tw::vehicle {

std::string GearboxSettings::validate() const {
  if (gearRatios.empty()) return "gearRatios needs at least one gear";
  for (std::size_t i = 0; i < gearRatios.size(); ++i) {
    // The negated comparison also rejects NaN, which a plain `<= 0` test would let through.
    if (!(gearRatios[i] > 0.0f)) return "gearRatios[" + std::to_string(i) + "] must be above 0";
    if (i > 0 && !(gearRatios[i] < gearRatios[i - 1]))
      return "gearRatios must fall from gear to gear (gear " + std::to_string(i + 1) + ")";
  }
  if (!(reverseRatio > 0.0f)) return "reverseRatio must be above 0";
  if (!(finalDrive > 0.0f)) return "finalDrive must be above 0";
  if (!(downShiftRpm > 0.0f) || !(upShiftRpm > downShiftRpm)) return "upShiftRpm must be above downShiftRpm > 0";
  if (!(shiftDelay >= 0.0f)) return "shiftDelay must be >= 0";
  if (!(standstillKmh > 0.0f)) return "standstillKmh must be above 0";
  return {};
}

float AutomaticGearbox::overallRatio(const GearboxSettings& s) const {
  if (gear_ == kReverse) return -s.reverseRatio * s.finalDrive;
  const std::size_t i = static_cast<std::size_t>(gear_ - 1);
  // The index can pass the end if the list was shortened after the last update(); the highest
  // remaining gear then stands in.
  return (i < s.gearRatios.size() ? s.gearRatios[i] : s.gearRatios.back()) * s.finalDrive;
}

PedalDemand AutomaticGearbox::pedals(float throttle, float brake) const {
  if (gear_ == kReverse) return {brake, throttle};
  return {throttle, brake};
}

void AutomaticGearbox::shiftTo(int gear) {
  gear_ = gear;
  sinceShift_ = 0.0f;
}

void AutomaticGearbox::update(const GearboxSettings& s, float wheelRpm, float forwardKmh, float throttle, float brake,
                              float dt) {
  sinceShift_ += dt;
  const int top = static_cast<int>(s.gearRatios.size());
  if (gear_ != kReverse && gear_ > top) shiftTo(top);  // ratios shortened since the last step

  const bool stopped = std::abs(forwardKmh) < s.standstillKmh;
  // Shifts at a standstill come before the delay test, so the car can change direction at once.
  if (stopped) {
    if (gear_ != kReverse && brake > 0.0f && throttle <= 0.0f) return shiftTo(kReverse);
    if (gear_ == kReverse && throttle > 0.0f && brake <= 0.0f) return shiftTo(1);
    if (gear_ > 1) return shiftTo(1);  // pull away in first, not in the gear we stopped in
  }
  if (gear_ == kReverse || sinceShift_ < s.shiftDelay) return;

  const auto ratio = [&](int g) { return s.gearRatios[static_cast<std::size_t>(g - 1)]; };
  // With the defaults, 500 wheel rpm in first gives 500 * 3.2 * 3.6 = 5760, above 5600; second
  // then runs at 3780, clear of the 2600 down-shift point.
  const float engineRpm = std::abs(wheelRpm) * ratio(gear_) * s.finalDrive;
  if (engineRpm > s.upShiftRpm && gear_ < top) return shiftTo(gear_ + 1);
  // Only drop a gear if the engine would not land above the up-shift point (no hunting).
  if (engineRpm < s.downShiftRpm && gear_ > 1 && engineRpm * ratio(gear_ - 1) / ratio(gear_) < s.upShiftRpm)
    shiftTo(gear_ - 1);
}

}  // namespace tw::vehicle
