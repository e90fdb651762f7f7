#include "runtime/render/frustum.h"

namespace tw {

Frustum Frustum::fromViewProjection(const Mat4& m) {
  // Rows of the matrix; each plane is row 3 plus or minus row 0, 1 or 2.
  auto row = [&](int r) { return Vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
  Frustum f;
  f.planes_ = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
               row(3) - row(1), row(3) + row(2), row(3) - row(2)};
  for (Vec4& p : f.planes_) p /= glm::length(Vec3(p));
  return f;
}

bool Frustum::intersects(const Aabb& box) const {
  if (box.empty()) return false;
  for (const Vec4& p : planes_) {
    // The corner furthest along the plane's normal.
    Vec3 v{p.x >= 0 ? box.max.x : box.min.x, p.y >= 0 ? box.max.y : box.min.y, p.z >= 0 ? box.max.z : box.min.z};
    if (glm::dot(Vec3(p), v) + p.w < 0.0f) return false;
  }
  return true;
}

}  // namespace tw
