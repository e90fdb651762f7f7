#pragma once
// Triangle meshes built from the procedural shapes, on the CPU. The GL side uploads them; tests
// and headless tools read them directly.
#include <cstdint>
#include <span>
#include <vector>

#include "runtime/render/bounds.h"
#include "runtime/render/mesh_desc.h"

namespace tw {

struct Vertex {
  Vec3 position;
  Vec3 normal;
  // Texture coordinates in the unit shape's own metres (a box face runs 0..1, a cylinder's
  // side 0..pi around), and which object axes (0 x, 1 y, 2 z) u and v run along, so a
  // material can tile by metres whatever the part's size.
  Vec2 uv;
  Vec2 uvAxes;
};

struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;  // triangles; front faces wind so that (b-a)x(c-a) points out
  Aabb bounds;

  std::size_t triangleCount() const { return indices.size() / 3; }
};

// The unit shape of `g` (inside -0.5..0.5).
MeshData buildUnitShape(const ShapeGeometry& g);
// One part in object space (unit shape under the part's matrix).
MeshData buildPart(const MeshPart& part);
// All parts merged in object space.
MeshData buildComposition(std::span<const MeshPart> parts);

}  // namespace tw
