#pragma once
#include <cmath>
#include <vector>

namespace tw::assetgen {

struct Vec2 {
  float x = 0, y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
};

inline float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float length(Vec2 a) { return std::sqrt(dot(a, a)); }

// Axis-aligned box in pixel units; x grows right, y grows down.
struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Rotates points about a centre (radians, clockwise on screen because y points down).
inline std::vector<Vec2> rotated(std::vector<Vec2> points, Vec2 centre, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  for (Vec2& p : points) {
    const Vec2 d = p - centre;
    p = {centre.x + d.x * c - d.y * s, centre.y + d.x * s + d.y * c};
  }
  return points;
}

// Mirrors points about the vertical line x = axis, in reverse order so the winding stays usable.
inline std::vector<Vec2> mirrored_x(const std::vector<Vec2>& points, float axis) {
  std::vector<Vec2> out(points.rbegin(), points.rend());
  for (Vec2& p : out) p.x = 2 * axis - p.x;
  return out;
}

}  // namespace tw::assetgen
