#include "runtime/render/gl_objects.h"

namespace tw::gl {

void deleteBuffer(GLuint id) { glDeleteBuffers(1, &id); }
void deleteVertexArray(GLuint id) { glDeleteVertexArrays(1, &id); }
void deleteTexture(GLuint id) { glDeleteTextures(1, &id); }
void deleteFramebuffer(GLuint id) { glDeleteFramebuffers(1, &id); }
void deleteProgram(GLuint id) { glDeleteProgram(id); }

namespace {
template <class H>
H generate(void (*gen)(GLsizei, GLuint*)) {
  GLuint id = 0;
  gen(1, &id);
  return H(id);
}
}  // namespace

Buffer makeBuffer() { return generate<Buffer>(glGenBuffers); }
VertexArray makeVertexArray() { return generate<VertexArray>(glGenVertexArrays); }
Texture makeTexture() { return generate<Texture>(glGenTextures); }
Framebuffer makeFramebuffer() { return generate<Framebuffer>(glGenFramebuffers); }

}  // namespace tw::gl
