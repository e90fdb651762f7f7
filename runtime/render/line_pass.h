#pragma once
// Draws a DebugLines collection over the 3D scene, after the opaque and transparent passes and
// into the same depth buffer: the parts in front of the scene at full strength, the parts behind
// walls and roofs faintly, so a path through the city stays readable without hiding what is in
// front of it. Labels are not drawn here (the UI projects them).
#include <vector>

#include "runtime/math/math.h"
#include "runtime/render/gl_objects.h"
#include "runtime/render/program_uniforms.h"
#include "runtime/render/render_status.h"

namespace tw {

class DebugLines;

class LinePass {
 public:
  static constexpr float kHiddenAlpha = 0.18f;  // strength of the parts behind the scene

  // Needs a current GL context.
  [[nodiscard]] RenderStatus init();
  // Draws every segment; returns the draw calls made (0 for an empty collection).
  int draw(const DebugLines& lines, const Mat4& viewProjection);

 private:
  struct Vertex {
    Vec3 position;
    Vec4 color;
  };
  gl::Program program_;
  LineUniforms uniforms_;
  gl::VertexArray vao_;
  gl::Buffer buffer_;
  std::vector<Vertex> vertices_;  // reused every frame
};

}  // namespace tw
