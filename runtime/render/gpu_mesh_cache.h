#pragma once
// One GPU mesh per unit shape (shape, segments, inner ratio). Sizes, placements and colours
// are per instance, so a whole city of boxes shares a single mesh and draws in one call.
#include <map>

#include "runtime/render/gl_objects.h"
#include "runtime/render/mesh_desc.h"

namespace tw {

struct GpuMesh {
  gl::VertexArray vao;
  gl::Buffer vertices;
  gl::Buffer indices;
  GLsizei indexCount = 0;
};

class GpuMeshCache {
 public:
  // Vertex attributes 0..3 (position, normal, uv, uv axes) come from the mesh; the instance
  // attributes are bound by the renderer on the same vertex array.
  const GpuMesh& get(const ShapeGeometry& g);
  std::size_t size() const { return meshes_.size(); }

 private:
  std::map<ShapeGeometry, GpuMesh> meshes_;
};

}  // namespace tw
