/*
 * Creates and deletes GL names while keeping process-wide counts of those alive. Each make
 * function returns a Handle owning the new name, and that Handle later calls the matching delete
 * function, which takes the count down again.
 */
#include "runtime/render/gl_objects.h"

#include <atomic>

namespace tw::gl {
namespace {

std::atomic<long> buffers{0}, vertexArrays{0}, textures{0}, framebuffers{0};

template <class H>
H generate(void (*gen)(GLsizei, GLuint*), std::atomic<long>& count) {
  GLuint id = 0;
  gen(1, &id);
  // A zero id is not counted, and Handle never deletes zero, so both sides of the count agree.
  if (id) ++count;
  return H(id);
}

}  // namespace

void deleteBuffer(GLuint id) { glDeleteBuffers(1, &id); --buffers; }
void deleteVertexArray(GLuint id) { glDeleteVertexArrays(1, &id); --vertexArrays; }
void deleteTexture(GLuint id) { glDeleteTextures(1, &id); --textures; }
void deleteFramebuffer(GLuint id) { glDeleteFramebuffers(1, &id); --framebuffers; }
void deleteProgram(GLuint id) { glDeleteProgram(id); }

// Four separate loads, not one atomic snapshot.
LiveCounts liveCounts() { return {buffers.load(), vertexArrays.load(), textures.load(), framebuffers.load()}; }

Buffer makeBuffer() { return generate<Buffer>(glGenBuffers, buffers); }
VertexArray makeVertexArray() { return generate<VertexArray>(glGenVertexArrays, vertexArrays); }
Texture makeTexture() { return generate<Texture>(glGenTextures, textures); }
Framebuffer makeFramebuffer() { return generate<Framebuffer>(glGenFramebuffers, framebuffers); }

}  // namespace tw::gl
