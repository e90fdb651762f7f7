#pragma once
// The directional light's depth map: a square depth texture and its framebuffer, plus the
// light's projection fitted around the part of the view that gets shadows.
#include <algorithm>

#include "runtime/math/math.h"
#include "runtime/render/gl_objects.h"
#include "runtime/render/render_status.h"

namespace tw {

struct Aabb;

// A rectangle of shadow-map texels, [x0, x1) by [y0, y1); empty when x0 >= x1 or y0 >= y1.
struct TexelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x0 >= x1 || y0 >= y1; }
  void add(const TexelRect& o) {
    if (o.empty()) return;
    if (empty()) {
      *this = o;
      return;
    }
    x0 = std::min(x0, o.x0), y0 = std::min(y0, o.y0), x1 = std::max(x1, o.x1), y1 = std::max(y1, o.y1);
  }
};

class ShadowMap {
 public:
  [[nodiscard]] RenderStatus create(int size);
  bool ready() const { return static_cast<bool>(framebuffer_); }
  int size() const { return size_; }
  GLuint texture() const { return depth_.get(); }
  GLuint framebuffer() const { return framebuffer_.get(); }

  // An orthographic light view around a sphere of `radius` centred at `centre`, snapped to
  // whole texels so shadow edges do not crawl when the camera moves.
  Mat4 fit(Vec3 centre, float radius, Vec3 lightDirection) const;
  // The texels a box's shadow can touch under `lightViewProjection`, a texel of slack around
  // (the comparison sampler reads neighbours), clamped to the map.
  TexelRect texelsUnder(const Mat4& lightViewProjection, const Aabb& box) const;

 private:
  int size_ = 0;
  gl::Texture depth_;
  gl::Framebuffer framebuffer_;
};

}  // namespace tw
