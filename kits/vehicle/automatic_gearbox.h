#pragma once
// An automatic gearbox with arcade reverse: holding the brake at a standstill selects reverse,
// and then the brake pedal drives backwards while the throttle brakes; the throttle at a
// standstill selects first gear again.
#include <string>
#include <vector>

namespace tw::vehicle {

struct GearboxSettings {
  std::vector<float> gearRatios{3.2f, 2.1f, 1.5f, 1.15f, 0.92f};  // first gear first
  float reverseRatio = 3.0f;
  float finalDrive = 3.6f;
  float upShiftRpm = 5600.0f;
  float downShiftRpm = 2600.0f;
  float shiftDelay = 0.35f;      // seconds between shifts, so one bump cannot shift twice
  float standstillKmh = 3.0f;    // below this the car counts as stopped for reverse selection

  std::string validate() const;
};

// Pedals as the drivetrain sees them after the reverse swap.
struct PedalDemand {
  float drive = 0.0f;  // 0..1 of engine torque in the current gear's direction
  float brake = 0.0f;  // 0..1 of the maximum brake torque
};

class AutomaticGearbox {
 public:
  static constexpr int kReverse = -1;

  int gear() const { return gear_; }  // kReverse, or 1..number of forward gears
  bool inReverse() const { return gear_ == kReverse; }
  // Engine turns per wheel turn, negative in reverse.
  float overallRatio(const GearboxSettings& s) const;
  PedalDemand pedals(float throttle, float brake) const;

  // One control step. `wheelRpm`: mean rpm of the driven wheels; `forwardKmh`: signed speed
  // along the car's nose.
  void update(const GearboxSettings& s, float wheelRpm, float forwardKmh, float throttle, float brake, float dt);
  void reset() {
    gear_ = 1;
    sinceShift_ = 0.0f;
  }

 private:
  void shiftTo(int gear);
  int gear_ = 1;
  float sinceShift_ = 0.0f;
};

}  // namespace tw::vehicle
