/*
 * Computes a wheel's slip and, from it, how much brake or motor torque should reach that wheel;
 * nothing is stored between calls.
 */
#include "kits/vehicle/driving_aids.h"

#include <algorithm>
#include <cmath>

namespace tw::vehicle {

float slipRatio(float wheelSurfaceSpeed, float groundSpeed) {
  // Measured along the way the car travels; at a standstill along the way the wheel turns.
  const float direction = std::abs(groundSpeed) >= 0.1f ? std::copysign(1.0f, groundSpeed)
                                                        : std::copysign(1.0f, wheelSurfaceSpeed);
  const float ground = std::max(std::abs(groundSpeed), kSlipSpeedFloor);
  // A locked wheel at 20 m/s gives (0 - 20) / 20 = -1, and the same when travelling backwards,
  // because `direction` flips the sign.
  return (wheelSurfaceSpeed - groundSpeed) * direction / ground;
}

float antiLockBrakeTorque(const AntiLockSettings& s, float requested, float slip, float gripTorque, float speedKmh) {
  if (requested <= 0.0f || std::abs(speedKmh) < s.minSpeedKmh) return std::max(requested, 0.0f);
  float torque = std::min(requested, std::max(gripTorque, 0.0f) * s.gripMargin);
  if (slip < -s.lockSlip) torque *= s.releasedShare;
  return torque;
}

float tractionTorqueShare(const TractionSettings& s, float slip) {
  if (slip <= s.spinSlip) return 1.0f;
  if (slip >= s.fullCutSlip) return 0.0f;
  // With the default limits, slip 0.325 lies halfway and leaves 0.5.
  return 1.0f - (slip - s.spinSlip) / (s.fullCutSlip - s.spinSlip);
}

}  // namespace tw::vehicle
