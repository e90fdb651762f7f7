/*
 * Bakes each instance's matrix, colour and tiling into world-space vertices, so parts appended in
 * turn form one mesh. UnitShapes builds and keeps the source triangles.
 */
#include "runtime/render/batch_mesh.h"

namespace tw {
namespace {

int axis(float a) { return a >= 2.0f ? 2 : a >= 1.0f ? 1 : 0; }

}  // namespace

void BatchMesh::append(const MeshData& unit, const GpuInstance& instance) {
  const Mat4& model = instance.model;
  // Models are rotation times scale: the inverse transpose is the model over each axis's
  // squared scale.
  const Vec3 scale2(glm::dot(Vec3(model[0]), Vec3(model[0])), glm::dot(Vec3(model[1]), Vec3(model[1])),
                    glm::dot(Vec3(model[2]), Vec3(model[2])));
  // The floor avoids dividing by zero on a flattened axis. With scale 2 on x, the normal's x is
  // divided by 4, then doubled by the matrix: 1/2 in all.
  const Vec3 inverseScale2 = 1.0f / glm::max(scale2, Vec3(1e-10f));
  const glm::mat3 rotation(model);
  const float tile = instance.emissiveTile.w;
  const Vec3 scale = glm::sqrt(scale2);
  const Vec4 emissive(Vec3(instance.emissiveTile), 0.0f);
  const auto base = static_cast<uint32_t>(vertices.size());
  for (const Vertex& v : unit.vertices) {
    BatchVertex& out = vertices.emplace_back();
    out.position = Vec3(model * Vec4(v.position, 1.0f));
    out.normal = rotation * (v.normal * inverseScale2);
    // Scale (4, 1, 2), axes (0, 2) and tile 2 turn uv (1, 1) into (2, 1).
    out.uv = tile > 0.0f ? v.uv * Vec2(scale[axis(v.uvAxes.x)], scale[axis(v.uvAxes.y)]) / tile
                         : v.uv;
    out.uvAxes = Vec2(0.0f);
    out.color = instance.color;
    out.emissiveTile = emissive;
    out.flags = instance.flags;
  }
  for (uint32_t i : unit.indices) indices.push_back(base + i);
  ++parts;
}

// Map nodes stay put, so a returned reference survives later insertions.
const MeshData& UnitShapes::get(const ShapeGeometry& g) {
  auto it = shapes_.find(g);
  if (it == shapes_.end()) it = shapes_.emplace(g, buildUnitShape(g)).first;
  return it->second;
}

}  // namespace tw
