#pragma once
// The six planes of a camera's view volume. The renderer culls with it and the visibility
// system decides became-visible with it, so a headless run sees exactly what a window draws.
#include <array>

#include "runtime/math/math.h"
#include "runtime/render/bounds.h"

namespace tw {

class Frustum {
 public:
  // From a projection * view matrix with OpenGL clip depth (-w..w).
  static Frustum fromViewProjection(const Mat4& viewProjection);
  // True unless the box lies wholly outside one plane (conservative: near corners may pass).
  bool intersects(const Aabb& box) const;

 private:
  std::array<Vec4, 6> planes_{};  // xyz inward normal, w offset: inside when dot(n,p)+w >= 0
};

}  // namespace tw
