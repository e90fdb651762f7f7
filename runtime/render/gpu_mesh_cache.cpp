/*
 * Builds a unit shape's GPU mesh on first request and returns the cached one afterwards. The
 * vertex array records the whole attribute layout at that point, so a draw needs only upload() to
 * bind it and replace the instance data.
 */
#include "runtime/render/gpu_mesh_cache.h"

#include <cstddef>

#include "runtime/render/mesh_data.h"

namespace tw {

void GpuMesh::upload(const GpuInstance* data, std::size_t count) const {
  // Left bound on return, ready for the caller's draw.
  glBindVertexArray(vao.get());
  glBindBuffer(GL_ARRAY_BUFFER, instances.get());
  // Orphan and refill: the driver hands back fresh storage instead of waiting on last draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(GpuInstance)), data, GL_STREAM_DRAW);
}

const GpuMesh& GpuMeshCache::get(const ShapeGeometry& g) {
  auto it = meshes_.find(g);
  if (it != meshes_.end()) return it->second;
  MeshData data = buildUnitShape(g);
  GpuMesh m;
  m.vao = gl::makeVertexArray();
  m.vertices = gl::makeBuffer();
  m.indices = gl::makeBuffer();
  m.instances = gl::makeBuffer();
  m.indexCount = static_cast<GLsizei>(data.indices.size());
  glBindVertexArray(m.vao.get());
  glBindBuffer(GL_ARRAY_BUFFER, m.vertices.get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)), data.vertices.data(),
               GL_STATIC_DRAW);
  // The vertex array records this binding, so it has to be bound already.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices.get());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  auto attrib = [](GLuint index, GLint count, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offset));
  };
  attrib(0, 3, offsetof(Vertex, position));
  attrib(1, 3, offsetof(Vertex, normal));
  attrib(2, 2, offsetof(Vertex, uv));
  attrib(3, 2, offsetof(Vertex, uvAxes));
  // glVertexAttribPointer captures the array buffer bound at the call, so switching here makes the
  // following attributes read instances instead of vertices.
  glBindBuffer(GL_ARRAY_BUFFER, m.instances.get());
  auto perInstance = [](GLuint index, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, 4, GL_FLOAT, GL_FALSE, sizeof(GpuInstance), reinterpret_cast<const void*>(offset));
    // A divisor of 1 advances the attribute once per instance, not per vertex.
    glVertexAttribDivisor(index, 1);
  };
  // A matrix attribute takes four consecutive locations: column 2 is attribute 6, 32 bytes into
  // the model.
  for (GLuint column = 0; column < 4; ++column)
    perInstance(4 + column, offsetof(GpuInstance, model) + column * sizeof(Vec4));
  perInstance(8, offsetof(GpuInstance, color));
  perInstance(9, offsetof(GpuInstance, emissiveTile));
  perInstance(10, offsetof(GpuInstance, flags));
  // Unbound so that a later element buffer binding cannot alter this mesh.
  glBindVertexArray(0);
  // References into a std::map survive later insertions, so meshes handed out earlier stay valid
  // as the cache grows.
  return meshes_.emplace(g, std::move(m)).first->second;
}

}  // namespace tw
