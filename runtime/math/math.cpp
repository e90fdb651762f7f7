#include "runtime/math/math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace tw::math {

Quat angleAxis(float degrees, Vec3 axis) {
  return glm::angleAxis(degrees * kDegToRad, glm::normalize(axis));
}

Quat fromEuler(Vec3 d) {
  // Column vectors: the rightmost factor acts first.
  return angleAxis(d.y, kUp) * angleAxis(d.x, kRight) * angleAxis(d.z, kForward);
}

float wrap360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0.0f) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;  // fmod of a tiny negative can round up to 360
  return r + 0.0f;                // no negative zero
}

Vec3 toEuler(Quat q) {
  // R = Ry(b) Rx(a) Rz(c). Its third column is Ry Rx z = (sin b cos a, -sin a, cos b cos a),
  // and its second row is (cos a sin c, cos a cos c, -sin a).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));  // m[col][row]
  const float sinA = std::clamp(-m[2][1], -1.0f, 1.0f);
  float a = std::asin(sinA);
  float b, c;
  if (std::abs(sinA) < 0.9999f) {
    b = std::atan2(m[2][0], m[2][2]);
    c = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: only b - c (or b + c) is defined; put it all in b.
    c = 0.0f;
    b = std::atan2(-m[0][2], m[0][0]);
  }
  return {wrap360(a * kRadToDeg), wrap360(b * kRadToDeg), wrap360(c * kRadToDeg)};
}

float deltaAngle(float a, float b) {
  float d = wrap360(b - a);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * clamp01(t); }
float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

float moveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Quat slerp(Quat a, Quat b, float t) {
  t = clamp01(t);
  if (glm::dot(a, b) < 0.0f) b = -b;
  return glm::normalize(glm::slerp(a, b, t));
}

Vec3 slerp(Vec3 a, Vec3 b, float t) {
  t = clamp01(t);
  const float la = glm::length(a), lb = glm::length(b);
  const float len = la + (lb - la) * t;
  if (la < 1e-6f || lb < 1e-6f) return lerp(a, b, t);
  const Vec3 ua = a / la, ub = b / lb;
  const float cosTheta = std::clamp(glm::dot(ua, ub), -1.0f, 1.0f);
  const float theta = std::acos(cosTheta);
  if (theta < 1e-5f) return ua * len;
  Vec3 axis = glm::cross(ua, ub);
  if (glm::length(axis) < 1e-6f) {
    // Opposite directions: any perpendicular axis serves.
    axis = glm::cross(ua, std::abs(ua.x) < 0.9f ? kRight : kUp);
  }
  const Quat turn = glm::angleAxis(theta * t, glm::normalize(axis));
  return (turn * ua) * len;
}

Quat lookRotation(Vec3 forward, Vec3 up) {
  if (glm::length(forward) < 1e-6f) return identity();
  const Vec3 z = glm::normalize(forward);
  Vec3 x = glm::cross(up, z);
  if (glm::length(x) < 1e-6f) x = glm::cross(std::abs(z.y) < 0.9f ? kUp : kRight, z);
  x = glm::normalize(x);
  const Vec3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quat fromToRotation(Vec3 from, Vec3 to) {
  if (glm::length(from) < 1e-6f || glm::length(to) < 1e-6f) return identity();
  const Vec3 f = glm::normalize(from), t = glm::normalize(to);
  const float d = glm::dot(f, t);
  if (d > 0.999999f) return identity();
  if (d < -0.999999f) {
    const Vec3 axis = glm::normalize(glm::cross(f, std::abs(f.x) < 0.9f ? kRight : kUp));
    return glm::angleAxis(kPi, axis);
  }
  return glm::normalize(glm::angleAxis(std::acos(d), glm::normalize(glm::cross(f, t))));
}

float angleBetween(Vec3 a, Vec3 b) {
  const float la = glm::length(a), lb = glm::length(b);
  if (la < 1e-6f || lb < 1e-6f) return 0.0f;
  return std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)) * kRadToDeg;
}

Mat4 Frame::matrix() const {
  Mat4 m = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation);
  return glm::scale(m, scale);
}

}  // namespace tw::math
