#pragma once
// An offscreen colour and depth target the 3D scene is drawn into when it is drawn smaller than
// the window; blit() scales it up onto the window's framebuffer.
#include "runtime/render/gl_objects.h"
#include "runtime/render/render_status.h"
#include "runtime/render/visibility_system.h"

namespace tw {

class SceneTarget {
 public:
  SceneTarget() = default;
  ~SceneTarget();
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;

  // (Re)makes the target at `size` if it differs; fails if the framebuffer is incomplete.
  [[nodiscard]] RenderStatus ensure(Viewport size);
  bool ready() const { return static_cast<bool>(framebuffer_); }
  GLuint framebuffer() const { return framebuffer_.get(); }
  Viewport size() const { return size_; }
  // Scales the target up onto framebuffer 0 at `window` pixels, filtered.
  void blit(Viewport window) const;

 private:
  void release();
  Viewport size_{0, 0};
  gl::Framebuffer framebuffer_;
  GLuint colour_ = 0, depth_ = 0;  // renderbuffers
};

}  // namespace tw
