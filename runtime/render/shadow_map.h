#pragma once
// The directional light's depth map: a square depth texture and its framebuffer, plus the
// light's projection fitted around the part of the view that gets shadows.
#include "runtime/math/math.h"
#include "runtime/render/gl_objects.h"
#include "runtime/render/render_status.h"

namespace tw {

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

 private:
  int size_ = 0;
  gl::Texture depth_;
  gl::Framebuffer framebuffer_;
};

}  // namespace tw
