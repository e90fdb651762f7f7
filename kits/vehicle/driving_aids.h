#pragma once
// Anti-lock brakes and traction control, as pure rules over one wheel's slip.
namespace tw::vehicle {

// Longitudinal slip of a tyre in the direction of travel: 0 rolling freely, -1 locked, above 0
// spinning. Below `kSlipSpeedFloor` m/s the ground speed is taken as that floor, so a wheel
// spinning at a standstill reads as spin instead of dividing by zero.
inline constexpr float kSlipSpeedFloor = 1.0f;
float slipRatio(float wheelSurfaceSpeed, float groundSpeed);

struct AntiLockSettings {
  float lockSlip = 0.12f;       // beyond this much negative slip the brake lets go
  float releasedShare = 0.2f;   // share of the torque kept while letting go
  float gripMargin = 0.9f;      // torque cap as a share of what the tyre can transmit
  float minSpeedKmh = 5.0f;     // below this the car may stop with locked wheels
};

// Brake torque after anti-lock: never more than the tyre can hold (`gripTorque` = load times
// peak friction times radius), and eased while the wheel is near locking.
float antiLockBrakeTorque(const AntiLockSettings& s, float requested, float slip, float gripTorque, float speedKmh);

struct TractionSettings {
  float spinSlip = 0.15f;  // positive slip where the cut begins
  float fullCutSlip = 0.5f;  // slip where no motor torque is left
};

// Share of the motor torque a driven wheel keeps: 1 while gripping, down to 0 when spinning.
float tractionTorqueShare(const TractionSettings& s, float slip);

}  // namespace tw::vehicle
