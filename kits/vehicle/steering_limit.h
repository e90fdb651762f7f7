#pragma once
// How far the front wheels may turn: full lock when slow, less as speed rises, so a full
// stick at motorway speed does not spin the car.
namespace tw::vehicle {

struct SteeringSettings {
  float maxSteerAngle = 35.0f;       // degrees at a standstill
  float highSpeedSteerAngle = 8.0f;  // degrees at and above highSpeedKmh
  float highSpeedKmh = 120.0f;
};

float steerLimitDegrees(const SteeringSettings& s, float speedKmh);

}  // namespace tw::vehicle
