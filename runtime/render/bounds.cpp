#include "runtime/render/bounds.h"

namespace tw {

Aabb Aabb::transformed(const Mat4& m) const {
  if (empty()) return {};
  // Centre and half-extents: the extent along each world axis is the sum of the absolute
  // projections of the local half-axes, which equals the box around the transformed corners.
  Vec3 c = Vec3(m * Vec4(center(), 1.0f));
  Vec3 h = size() * 0.5f;
  Vec3 e{0.0f};
  for (int axis = 0; axis < 3; ++axis) e += glm::abs(Vec3(m[axis]) * h[axis]);
  return {c - e, c + e};
}

}  // namespace tw
