#include "app/autoplay/flight_steer.h"

#include <algorithm>
#include <cmath>

namespace tw::app::autoplay {

Vec2 stickToward(const Quat& rotation, Vec3 from, Vec3 to) {
  const Vec3 d = to - from;
  if (glm::length(d) < 1e-3f) return Vec2(0.0f);
  const float ahead = glm::dot(d, rotation * Vec3(0, 0, 1));
  const float yaw = glm::degrees(std::atan2(glm::dot(d, rotation * Vec3(1, 0, 0)), ahead));
  const float pitch = glm::degrees(std::atan2(glm::dot(d, rotation * Vec3(0, 1, 0)), ahead));
  // Close the error over a few frames: faster overshoots a ring of four metres, slower drifts.
  constexpr float kFrames = 4.0f;
  const Vec2 s(yaw / (kYawPerFrame * kFrames), pitch / (kPitchPerFrame * kFrames));
  const float len = glm::length(s);
  return len > 1.0f ? s / len : s;
}

}  // namespace tw::app::autoplay
