#pragma once
// The engine: a torque curve over rpm between idle and the rev limit.
#include <string>
#include <vector>

#include "runtime/math/math.h"

namespace tw::vehicle {

struct EngineModel {
  float idleRpm = 900.0f;
  float maxRpm = 6500.0f;  // rev limiter: no torque at or above it
  // Points (rpm, torque in N m), rpm strictly increasing; straight lines between them, flat
  // beyond the ends.
  std::vector<Vec2> torqueCurve{{1000.0f, 150.0f}, {3000.0f, 200.0f}, {4500.0f, 215.0f}, {6500.0f, 170.0f}};

  // Full-throttle torque at `rpm` (below idle the engine is held at idle).
  float torqueAt(float rpm) const;
  // Engine speed from the driven wheels' rpm and the overall ratio, kept between idle and max.
  float rpmFromWheels(float wheelRpm, float overallRatio) const;
  // Empty if usable, otherwise the offending field and why.
  std::string validate() const;
};

}  // namespace tw::vehicle
