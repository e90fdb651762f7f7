#pragma once
// An offscreen colour and depth target the 3D scene is drawn into, and the pass that puts it on
// the window. On the desktop the window has no depth buffer and the scene is always drawn here:
// a software rasteriser then fills the scene's rectangle on the window with its scanline path
// for plain 2D work, which a framebuffer with depth never takes.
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

  // Builds the program that shows the target; needs a current GL context.
  [[nodiscard]] RenderStatus init();
  // (Re)makes the target at `size` if it differs; fails if the framebuffer is incomplete.
  [[nodiscard]] RenderStatus ensure(Viewport size);
  bool ready() const { return static_cast<bool>(framebuffer_); }
  GLuint framebuffer() const { return framebuffer_.get(); }
  Viewport size() const { return size_; }
  // Draws the target over framebuffer 0 at `window` pixels, filtered where it is scaled up.
  void present(Viewport window);

 private:
  void release();
  Viewport size_{0, 0};
  gl::Framebuffer framebuffer_;
  gl::Texture colour_;
  bool filtered_ = true;  // the colour's filter: linear where scaled, nearest at 1:1
  GLuint depth_ = 0;  // renderbuffer
  gl::Program program_;
  GLint sceneUniform_ = -1;
  gl::VertexArray vao_;
};

}  // namespace tw
