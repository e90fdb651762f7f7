#pragma once
// The flight stick that turns the tank's nose toward a point. Stick x yaws the tank about its own
// up axis (and rolls it as it does), stick y pitches it about its own right axis; measuring the
// error in the tank's frame therefore points the nose right whatever roll has built up.
#include "runtime/math/math.h"

namespace tw::app::autoplay {

// Degrees the nose turns in one frame at full stick: yaw for x, pitch for y.
inline constexpr float kYawPerFrame = 1.5f, kPitchPerFrame = 1.0f;

Vec2 stickToward(const Quat& rotation, Vec3 from, Vec3 to);

}  // namespace tw::app::autoplay
