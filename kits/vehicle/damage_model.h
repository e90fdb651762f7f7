#pragma once
// Wear from hard knocks: damage 0..1 rises with the impact speed above a threshold and takes
// engine power away; a repair puts it back to 0.
#include <string>
#include <string_view>
#include <vector>

namespace tw::vehicle {

struct DamageSettings {
  float impactThreshold = 4.0f;   // m/s along the contact normal that leave no mark
  float damagePerMps = 0.04f;     // damage per m/s above the threshold
  float maxPowerLoss = 0.6f;      // share of engine torque gone at damage 1
  // Tags of what leaves no mark however fast it arrives: projectiles. A bullet's speed says
  // nothing about the knock a car takes from a body that light.
  std::vector<std::string> unharmedByTags;

  bool harms(std::string_view otherTag) const;
};

float damageFromImpact(const DamageSettings& s, float damage, float impactSpeed);
float enginePowerShare(const DamageSettings& s, float damage);

}  // namespace tw::vehicle
