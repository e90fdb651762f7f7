/*
 * Expands debug segments into coloured vertices, uploads them once and draws them twice with
 * opposite depth tests. init() must succeed first, since it builds the program, the uniform
 * locations and the vertex array that draw() uses. Blending and depth state are changed for the
 * two draws and then set to fixed values, not to whatever the caller had.
 */
#include "runtime/render/line_pass.h"

#include <cstddef>

#include "runtime/render/debug_lines.h"
#include "runtime/render/shaders.h"

namespace tw {

RenderStatus LinePass::init() {
  if (RenderStatus s = buildProgram("lines", ShaderSources::lineVertex(), ShaderSources::lineFragment(), program_); !s.ok())
    return s;
  uniforms_ = LineUniforms::of(program_.get());
  vao_ = gl::makeVertexArray();
  buffer_ = gl::makeBuffer();
  glBindVertexArray(vao_.get());
  glBindBuffer(GL_ARRAY_BUFFER, buffer_.get());
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
  if (GLenum e = glGetError(); e != GL_NO_ERROR)
    return RenderStatus::failed("set up the line pass", "GL error " + std::to_string(e));
  return RenderStatus();
}

int LinePass::draw(const DebugLines& lines, const Mat4& viewProjection) {
  // Also covers a pass whose program was never built.
  if (lines.segments.empty() || !program_) return 0;
  vertices_.clear();
  for (const DebugSegment& s : lines.segments) {
    // GL_LINES takes vertices in pairs, so both ends carry the segment's colour: three segments
    // make six vertices.
    vertices_.push_back({s.a, s.color});
    vertices_.push_back({s.b, s.color});
  }
  glUseProgram(program_.get());
  glUniformMatrix4fv(uniforms_.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
  // Changed between the two draws, while the matrix and vertices stay the same.
  const GLint alpha = uniforms_.alpha;
  glBindVertexArray(vao_.get());
  glBindBuffer(GL_ARRAY_BUFFER, buffer_.get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);  // lines never hide the scene or each other
  const auto count = static_cast<GLsizei>(vertices_.size());
  // Hidden parts first, so the visible ones are laid over them where both meet.
  glDepthFunc(GL_GREATER);
  glUniform1f(alpha, kHiddenAlpha);
  glDrawArrays(GL_LINES, 0, count);
  // The exact complement of GL_GREATER: with depth writes off, a fragment passes just one of the
  // two tests and is never blended twice by the same line.
  glDepthFunc(GL_LEQUAL);
  glUniform1f(alpha, 1.0f);
  glDrawArrays(GL_LINES, 0, count);
  // Depth writes must come back on, since the mask also governs depth clears.
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  return 2;
}

}  // namespace tw
