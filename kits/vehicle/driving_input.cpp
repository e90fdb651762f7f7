/*
 * Brings a driver's input into range; NaN and infinity become 0 first, because std::clamp would
 * let NaN through.
 */
#include "kits/vehicle/driving_input.h"

#include <algorithm>
#include <cmath>

namespace tw::vehicle {
namespace {
float finiteOr0(float v) { return std::isfinite(v) ? v : 0.0f; }
}  // namespace

DrivingInput DrivingInput::clamped() const {
  return {std::clamp(finiteOr0(throttle), 0.0f, 1.0f), std::clamp(finiteOr0(brake), 0.0f, 1.0f),
          std::clamp(finiteOr0(steer), -1.0f, 1.0f), handbrake};
}

}  // namespace tw::vehicle
