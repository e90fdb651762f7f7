#pragma once
// One GPU mesh per unit shape (shape, segments, inner ratio). Sizes, placements and colours
// are per instance, so a whole city of boxes shares a single mesh and draws in one call.
#include <map>

#include <cstddef>

#include "runtime/render/gl_objects.h"
#include "runtime/render/gpu_instance.h"
#include "runtime/render/mesh_desc.h"

namespace tw {

struct GpuMesh {
  gl::VertexArray vao;
  gl::Buffer vertices;
  gl::Buffer indices;
  // Per-instance attributes 4..10 point into this buffer once, when the vertex array is made;
  // a draw only refills it (upload), so no attribute is set up again per draw.
  gl::Buffer instances;
  GLsizei indexCount = 0;

  // Binds the vertex array and fills the instance buffer with `count` instances.
  void upload(const GpuInstance* data, std::size_t count) const;
};

class GpuMeshCache {
 public:
  // Vertex attributes 0..3 (position, normal, uv, uv axes) come from the mesh, 4..10 from its
  // instance buffer (GpuInstance).
  const GpuMesh& get(const ShapeGeometry& g);
  std::size_t size() const { return meshes_.size(); }

 private:
  std::map<ShapeGeometry, GpuMesh> meshes_;
};

}  // namespace tw
