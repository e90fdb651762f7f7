/*
 * Blends linearly between two steering angles by speed: with the defaults, 60 km/h gives 35 - 27 *
 * 0.5 = 21.5 degrees.
 */
#include "kits/vehicle/steering_limit.h"

#include <algorithm>
#include <cmath>

namespace tw::vehicle {

float steerLimitDegrees(const SteeringSettings& s, float speedKmh) {
  if (!(s.highSpeedKmh > 0.0f)) return s.maxSteerAngle;
  const float t = std::clamp(std::abs(speedKmh) / s.highSpeedKmh, 0.0f, 1.0f);
  return s.maxSteerAngle + (s.highSpeedSteerAngle - s.maxSteerAngle) * t;
}

}  // namespace tw::vehicle
