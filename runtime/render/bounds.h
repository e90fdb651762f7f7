#pragma once
// Axis-aligned boxes: the bounds that culling and visibility test against a camera.
#include <limits>

#include "runtime/math/math.h"

namespace tw {

struct Aabb {
  Vec3 min{std::numeric_limits<float>::max()};
  Vec3 max{std::numeric_limits<float>::lowest()};

  static Aabb fromCenterSize(Vec3 center, Vec3 size) { return {center - size * 0.5f, center + size * 0.5f}; }
  bool empty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 size() const { return max - min; }
  void add(Vec3 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  void add(const Aabb& b) {
    if (b.empty()) return;
    add(b.min);
    add(b.max);
  }
  // The box around this one's eight corners after `m` (so it stays conservative under rotation).
  Aabb transformed(const Mat4& m) const;
};

}  // namespace tw
