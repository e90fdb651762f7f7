#pragma once
// What a driver asks of the car this moment. The on-screen panel, the keyboard, the console and
// the autopilot all write one of these, so every source drives through the same path.
namespace tw::vehicle {

struct DrivingInput {
  float throttle = 0.0f;  // 0..1
  float brake = 0.0f;     // 0..1; from standstill it selects reverse
  float steer = 0.0f;     // -1 full left .. 1 full right
  bool handbrake = false;

  // The same input with every value in its range (outside writers may overshoot).
  DrivingInput clamped() const;
};

}  // namespace tw::vehicle
