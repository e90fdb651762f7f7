/*
 * Keeps a colour texture and a depth renderbuffer at the size the scene is drawn at, and copies
 * the colour over the whole window. init() must succeed before present(), which draws with the
 * program and vertex array made there; ensure() must succeed before anything draws into
 * framebuffer(). size_ and filtered_ mirror what the GL objects hold, so an unchanged size or
 * filter is not set again.
 */
#include "runtime/render/scene_target.h"

#include <string>

#include "runtime/render/shaders.h"

namespace tw {

SceneTarget::~SceneTarget() { release(); }

RenderStatus SceneTarget::init() {
  if (RenderStatus s = buildProgram("scene present", ShaderSources::presentVertex(), ShaderSources::presentFragment(),
                                    program_);
      !s.ok())
    return s;
  sceneUniform_ = glGetUniformLocation(program_.get(), "uScene");
  // Holds no attributes, as the vertex shader takes its corners from gl_VertexID; a core profile
  // still refuses to draw without a bound vertex array.
  vao_ = gl::makeVertexArray();
  return RenderStatus();
}

// The program and vertex array stay, since they don't depend on the size. With the framebuffer
// gone ready() is false, so the next ensure() builds everything anew.
void SceneTarget::release() {
  framebuffer_.reset();
  colour_.reset();
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  depth_ = 0;
  size_ = {0, 0};
}

RenderStatus SceneTarget::ensure(Viewport size) {
  if (ready() && size.width == size_.width && size.height == size_.height) return RenderStatus();
  release();
  colour_ = gl::makeTexture();
  glBindTexture(GL_TEXTURE_2D, colour_.get());
#ifdef __EMSCRIPTEN__
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.width, size.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
#else
  // An unsized format given as BGRA bytes is stored in that order; Mesa's software rasteriser
  // reads only that order on its scanline path, so the window's rectangle can take it.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.width, size.height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
#endif
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Must match the linear filter just set. Left false from an earlier 1:1 present, it would make
  // the next 1:1 present() skip the switch to nearest.
  filtered_ = true;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.width, size.height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  framebuffer_ = gl::makeFramebuffer();
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_.get(), 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    release();
    return RenderStatus::failed("create the scene target", "status " + std::to_string(status));
  }
  // Set only on success; a failed attempt leaves the zero size from release().
  size_ = size;
  return RenderStatus();
}

void SceneTarget::present(Viewport window) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, window.width, window.height);
  // The rectangle has to replace every window pixel, so nothing may reject or mix it. These states
  // are not restored: whatever draws next sets its own.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glUseProgram(program_.get());
  glUniform1i(sceneUniform_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, colour_.get());
  // At the window's own size each pixel takes its texel as it is; a filtered fetch would blend
  // in a trace of the neighbours through its fixed-point weights.
  const bool scaled = size_.width != window.width || size_.height != window.height;
  // A 960x540 scene on a 1920x1080 window gives scaled true and linear filtering.
  if (scaled != filtered_) {
    const GLint filter = scaled ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    filtered_ = scaled;
  }
  glBindVertexArray(vao_.get());
  glDrawArrays(GL_TRIANGLES, 0, 6);
  glBindVertexArray(0);
}

}  // namespace tw
