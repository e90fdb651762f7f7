#pragma once
// Wear from hard knocks: damage 0..1 rises with the impact speed above a threshold and takes
// engine power away; a repair puts it back to 0.
namespace tw::vehicle {

struct DamageSettings {
  float impactThreshold = 4.0f;   // m/s along the contact normal that leave no mark
  float damagePerMps = 0.04f;     // damage per m/s above the threshold
  float maxPowerLoss = 0.6f;      // share of engine torque gone at damage 1
};

float damageFromImpact(const DamageSettings& s, float damage, float impactSpeed);
float enginePowerShare(const DamageSettings& s, float damage);

}  // namespace tw::vehicle
