/*
 * Copies a merged mesh into GL buffers and draws it as one instance. The first upload creates the
 * buffers and records the attribute layout in the vertex array; later ones refill only vertices
 * and indices, so the instance matrix stays the identity. An upload must come before any draw.
 */
#include "runtime/render/batch_gpu_mesh.h"

#include <cstddef>

namespace tw {

void BatchGpuMesh::upload(const BatchMesh& data, GLenum usage) {
  parts = static_cast<int>(data.parts);
  indexCount = static_cast<GLsizei>(data.indices.size());
  if (!vao) {
    vao = gl::makeVertexArray();
    vertices = gl::makeBuffer();
    indices = gl::makeBuffer();
    instance = gl::makeBuffer();
    glBindVertexArray(vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices.get());
    auto perVertex = [](GLuint index, GLint count, std::size_t offset) {
      glEnableVertexAttribArray(index);
      glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                            reinterpret_cast<const void*>(offset));
    };
    perVertex(0, 3, offsetof(BatchVertex, position));
    perVertex(1, 3, offsetof(BatchVertex, normal));
    perVertex(2, 2, offsetof(BatchVertex, uv));
    perVertex(3, 2, offsetof(BatchVertex, uvAxes));
    perVertex(8, 4, offsetof(BatchVertex, color));
    perVertex(9, 4, offsetof(BatchVertex, emissiveTile));
    perVertex(10, 4, offsetof(BatchVertex, flags));
    // Only the model stays per instance: the one instance, placed by the identity.
    const Mat4 identity(1.0f);
    glBindBuffer(GL_ARRAY_BUFFER, instance.get());
    glBufferData(GL_ARRAY_BUFFER, sizeof identity, &identity[0][0], GL_STATIC_DRAW);
    // A matrix attribute takes four locations, one per column: column 2 is location 6 at byte
    // offset 32. Divisor 1 advances it per instance, not per vertex.
    for (GLuint column = 0; column < 4; ++column) {
      glEnableVertexAttribArray(4 + column);
      glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, sizeof identity,
                            reinterpret_cast<const void*>(column * sizeof(Vec4)));
      glVertexAttribDivisor(4 + column, 1);
    }
  }
  glBindVertexArray(vao.get());
  glBindBuffer(GL_ARRAY_BUFFER, vertices.get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(BatchVertex)),
               data.vertices.data(), usage);
  // This binding is stored in the bound vertex array, so it must come before the unbind below.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices.get());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
               data.indices.data(), usage);
  glBindVertexArray(0);
}

void BatchGpuMesh::draw() const {
  glBindVertexArray(vao.get());
  // With an element buffer bound, nullptr means byte offset 0 into it.
  glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, 1);
}

}  // namespace tw
