/*
 * Looks up full-throttle torque on a piecewise linear curve and derives engine speed from wheel
 * speed. The lookup relies on what validate() checks: at least one point, with rpm rising.
 */
#include "kits/vehicle/engine_model.h"

#include <algorithm>
#include <cmath>

namespace tw::vehicle {

float EngineModel::torqueAt(float rpm) const {
  if (torqueCurve.empty() || rpm >= maxRpm) return 0.0f;
  rpm = std::max(rpm, idleRpm);
  if (rpm <= torqueCurve.front().x) return torqueCurve.front().y;
  for (std::size_t i = 1; i < torqueCurve.size(); ++i) {
    const Vec2 a = torqueCurve[i - 1], b = torqueCurve[i];
    // With the default curve, 2000 rpm lies between 1000 and 3000, so the result is 150 + 50 *
    // 1000 / 2000 = 175 N m.
    if (rpm <= b.x) return a.y + (b.y - a.y) * (rpm - a.x) / (b.x - a.x);
  }
  return torqueCurve.back().y;
}

float EngineModel::rpmFromWheels(float wheelRpm, float overallRatio) const {
  // The sign is dropped, so wheels turning backwards give the same engine speed.
  return std::clamp(std::abs(wheelRpm * overallRatio), idleRpm, maxRpm);
}

std::string EngineModel::validate() const {
  // The comparison is negated so that NaN fails too.
  if (!(idleRpm > 0.0f)) return "idleRpm must be above 0";
  if (!(maxRpm > idleRpm)) return "maxRpm must be above idleRpm";
  if (torqueCurve.empty()) return "torqueCurve needs at least one point";
  for (std::size_t i = 0; i < torqueCurve.size(); ++i) {
    if (!std::isfinite(torqueCurve[i].x) || !std::isfinite(torqueCurve[i].y) || torqueCurve[i].y < 0.0f)
      return "torqueCurve point " + std::to_string(i) + " needs a finite rpm and a torque >= 0";
    if (i > 0 && !(torqueCurve[i].x > torqueCurve[i - 1].x))
      return "torqueCurve rpm must rise from point to point (point " + std::to_string(i) + ")";
  }
  return {};
}

}  // namespace tw::vehicle
