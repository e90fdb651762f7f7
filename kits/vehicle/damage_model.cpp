/*
 * Turns impact speed into lasting damage, and damage into the share of engine torque left.
 */
#include "kits/vehicle/damage_model.h"

#include <algorithm>
#include <cmath>

namespace tw::vehicle {

bool DamageSettings::harms(std::string_view otherTag) const {
  return std::find(unharmedByTags.begin(), unharmedByTags.end(), otherTag) == unharmedByTags.end();
}

float damageFromImpact(const DamageSettings& s, float damage, float impactSpeed) {
  const float over = std::abs(impactSpeed) - s.impactThreshold;
  if (!(over > 0.0f)) return std::clamp(damage, 0.0f, 1.0f);
  // With the defaults, 10 m/s is 6 over the threshold and adds 0.24.
  return std::clamp(damage + over * s.damagePerMps, 0.0f, 1.0f);
}

float enginePowerShare(const DamageSettings& s, float damage) {
  // Damage 0.5 with maxPowerLoss 0.6 leaves 0.7.
  return 1.0f - std::clamp(damage, 0.0f, 1.0f) * std::clamp(s.maxPowerLoss, 0.0f, 1.0f);
}

}  // namespace tw::vehicle
