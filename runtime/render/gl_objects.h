#pragma once
// Move-only owners of GL names, so a failed set-up or an early return never leaks them.
#include <utility>

#include "runtime/render/gl.h"

namespace tw::gl {

template <void (*Delete)(GLuint)>
class Handle {
 public:
  Handle() = default;
  explicit Handle(GLuint id) : id_(id) {}
  ~Handle() { reset(); }
  Handle(Handle&& o) noexcept : id_(std::exchange(o.id_, 0)) {}
  Handle& operator=(Handle&& o) noexcept {
    if (this != &o) {
      reset();
      id_ = std::exchange(o.id_, 0);
    }
    return *this;
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  GLuint get() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  void reset() {
    if (id_) Delete(id_);
    id_ = 0;
  }

 private:
  GLuint id_ = 0;
};

void deleteBuffer(GLuint id);
void deleteVertexArray(GLuint id);
void deleteTexture(GLuint id);
void deleteFramebuffer(GLuint id);
void deleteProgram(GLuint id);

using Buffer = Handle<deleteBuffer>;
using VertexArray = Handle<deleteVertexArray>;
using Texture = Handle<deleteTexture>;
using Framebuffer = Handle<deleteFramebuffer>;
using Program = Handle<deleteProgram>;

// GL names alive now, made through make* and freed through delete* (shader programs aside): the
// soak run and the `stats` command watch them come back to their baseline. One count for the
// process, as a GL context's names are.
struct LiveCounts {
  long buffers = 0, vertexArrays = 0, textures = 0, framebuffers = 0;
  long total() const { return buffers + vertexArrays + textures + framebuffers; }
};
LiveCounts liveCounts();

Buffer makeBuffer();
VertexArray makeVertexArray();
Texture makeTexture();
Framebuffer makeFramebuffer();

}  // namespace tw::gl
