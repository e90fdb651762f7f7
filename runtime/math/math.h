#pragma once
// The game's geometric conventions on top of GLM.
//
// Metres; y up, z forward, x right; left-handed, so a positive angle about an axis turns
// clockwise when one looks along the axis: +x lowers the nose, +y turns right, +z banks left.
// The standard rotation matrices already do exactly that for these axis meanings, so GLM's
// quaternions are used as they are; only Euler order and angle ranges are ours.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tw {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

inline const Vec3 kRight{1, 0, 0};
inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kForward{0, 0, 1};

inline Quat identity() { return Quat(1, 0, 0, 0); }

// Rotation of `degrees` about `axis` (normalised here), clockwise looking along the axis.
Quat angleAxis(float degrees, Vec3 axis);

// Euler triple (a, b, c) in degrees, applied c about z, then a about x, then b about y.
Quat fromEuler(Vec3 degrees);
// The inverse of fromEuler, each angle in [0, 360).
Vec3 toEuler(Quat q);

// Wraps an angle into [0, 360).
float wrap360(float degrees);
// Signed shortest difference b - a, in (-180, 180].
float deltaAngle(float a, float b);

float clamp01(float t);
// Linear interpolation with t clamped to [0, 1].
float lerp(float a, float b, float t);
Vec3 lerp(Vec3 a, Vec3 b, float t);
// Interpolates angles along the shorter arc; t clamped.
float lerpAngle(float a, float b, float t);
float moveTowards(float current, float target, float maxDelta);

// Spherical interpolation of rotations, t clamped to [0, 1], shortest path.
Quat slerp(Quat a, Quat b, float t);
// Spherical interpolation of two vectors: the direction turns by the fraction t of the angle
// between them, the length is interpolated linearly. t clamped.
Vec3 slerp(Vec3 a, Vec3 b, float t);

// Rotation whose forward (z) axis is `forward` and whose up axis lies in the plane of
// `forward` and `up`. A zero forward gives identity.
Quat lookRotation(Vec3 forward, Vec3 up = kUp);
// Smallest rotation that turns direction `from` onto `to`.
Quat fromToRotation(Vec3 from, Vec3 to);
// Angle in degrees between two directions, in [0, 180].
float angleBetween(Vec3 a, Vec3 b);

// A placement in space: points and directions to and from its local frame.
struct Frame {
  Vec3 position{0.0f};
  Quat rotation = identity();
  Vec3 scale{1.0f};

  Vec3 pointToWorld(Vec3 local) const { return position + rotation * (scale * local); }
  Vec3 pointToLocal(Vec3 world) const { return (glm::inverse(rotation) * (world - position)) / scale; }
  Vec3 directionToWorld(Vec3 local) const { return rotation * local; }
  Vec3 directionToLocal(Vec3 world) const { return glm::inverse(rotation) * world; }
  Mat4 matrix() const;
};

}  // namespace math
}  // namespace tw
