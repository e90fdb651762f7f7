#pragma once
// The device's sideways tilt, written by the platform layer as a world service and read by the
// driving panel in tilt steering. Absent on desktops: tilt steering then reads straight ahead.
namespace tw::vehicle {

struct TiltReading {
  float rollDegrees = 0.0f;  // positive tilted to the right
};

}  // namespace tw::vehicle
