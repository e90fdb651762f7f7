#pragma once
// Parts merged into one mesh in world space, each vertex carrying what an instance would: the
// scene program then draws the mesh as a single instance placed by the identity. What the
// program works out per instance from the model (the normal's inverse-transpose, the texture's
// tiling by the part's size) is done here once, the same way, so the picture stays the same.
#include <cstdint>
#include <map>
#include <vector>

#include "runtime/render/gpu_instance.h"
#include "runtime/render/mesh_data.h"

namespace tw {

struct BatchVertex {
  Vec3 position;      // attribute 0, world space
  Vec3 normal;        // 1, world space, not normalised (the program normalises)
  Vec2 uv;            // 2, already tiled
  Vec2 uvAxes;        // 3, unused: the tile below is 0
  Vec4 color;         // 8
  Vec4 emissiveTile;  // 9: rgb emissive, a = 0 (tiling done)
  Vec4 flags;         // 10
};

struct BatchMesh {
  std::vector<BatchVertex> vertices;
  std::vector<uint32_t> indices;
  std::size_t parts = 0;
  void clear() {
    vertices.clear();
    indices.clear();
    parts = 0;
  }
  // Appends the unit shape `unit` as `instance` would place and colour it.
  void append(const MeshData& unit, const GpuInstance& instance);
};

// The unit shapes' triangles on the CPU, made once each.
class UnitShapes {
 public:
  const MeshData& get(const ShapeGeometry& g);

 private:
  std::map<ShapeGeometry, MeshData> shapes_;
};

}  // namespace tw
