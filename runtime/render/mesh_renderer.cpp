/*
 * Computes a renderer's bounds, repairs its values on creation and registers its fields. The local
 * box is the union of the boxes of the parts that draw, and the world box is that box under the
 * object's transform; both go through bounds_, which decides when the lambdas here run.
 * Registration exposes the values of body as fields of the renderer itself, under the same names
 * decodeMeshPart uses for an entry in parts.
 */
#include "runtime/render/mesh_renderer.h"

#include <algorithm>

#include "runtime/core/reflection.h"
#include "runtime/core/world.h"

namespace tw {
namespace {

// Brings a part's values into range, naming what was wrong; returns false if nothing was.
bool repair(MeshPart& p, std::string& problems) {
  // Each check tests the same limit its fix enforces, so a second run finds nothing. A part that
  // came through decodeMeshPart already meets these limits.
  bool changed = false;
  // Joins findings with "; " so that several parts can add to one string.
  auto note = [&](const std::string& what) {
    problems += (problems.empty() ? "" : "; ") + what;
    changed = true;
  };
  if (p.size.x < 0 || p.size.y < 0 || p.size.z < 0) {
    note("negative size made positive");
    p.size = glm::abs(p.size);
  }
  if (p.segments < kMinSegments || p.segments > kMaxSegments) {
    note("segments clamped to " + std::to_string(kMinSegments) + ".." + std::to_string(kMaxSegments));
    p.segments = std::clamp(p.segments, kMinSegments, kMaxSegments);
  }
  if (p.inner < 0.0f || p.inner > 0.98f) {
    note("inner clamped to 0..0.98");
    p.inner = std::clamp(p.inner, 0.0f, 0.98f);
  }
  if (p.material.textureTile < 0.0f) {
    note("negative textureTile set to 0");
    p.material.textureTile = 0.0f;
  }
  return changed;
}

}  // namespace

Aabb MeshRenderer::localBounds() const {
  return bounds_.local(body, parts, [&] {
    Aabb b;
    forEachPart([&](const MeshPart& p) { b.add(p.bounds()); });
    return b;
  });
}

Aabb MeshRenderer::worldBounds() const {
  // Called for its effect on bounds_, not its result: world() below is given neither body nor
  // parts, so a changed part has to be taken in here first.
  localBounds();
  return bounds_.world(transform(), [&](const Aabb& local) { return local.transformed(transform().localToWorld()); });
}

void MeshRenderer::onCreate() {
  std::string problems;
  // Body and parts are visited directly rather than through forEachPart, so a shape set to none is
  // repaired as well and stays in range if it is given a shape later.
  repair(body, problems);
  for (MeshPart& p : parts) repair(p, problems);
  if (!problems.empty()) world().log().warning("MeshRenderer on '" + object().path() + "': " + problems);
}

namespace {

// The main shape's values live in MeshRenderer::body; each becomes a field of its own.
template <class V, class Member>
TypeBuilder<MeshRenderer>& bodyField(TypeBuilder<MeshRenderer>& b, std::string name, Member member) {
  // The same accessor serves both directions: being generic, it yields a const reference for the
  // getter's const body and a writable one for the setter. It is captured by value because the
  // lambdas may outlive this call.
  return b.property<V>(
      std::move(name), [member](const MeshRenderer& r) -> V { return member(r.body); },
      [member](MeshRenderer& r, const V& v) { member(r.body) = v; });
}

}  // namespace

// The limits are those a part in "parts" is held to when it is read.
void registerMeshRendererType(TypeRegistry& types) {
  auto mesh = types.add<MeshRenderer>("MeshRenderer");
  // The explicit auto& return matters: without it the lambda would return a copy, and the setter
  // would have nothing in body to assign to.
  bodyField<Shape>(mesh, "shape", [](auto& p) -> auto& { return p.shape; });
  bodyField<Vec3>(mesh, "size", [](auto& p) -> auto& { return p.size; }).range(0, 1e5).unit("m");
  bodyField<int>(mesh, "segments", [](auto& p) -> auto& { return p.segments; }).range(kMinSegments, kMaxSegments);
  bodyField<float>(mesh, "inner", [](auto& p) -> auto& { return p.inner; }).range(0, 0.98);
  bodyField<Vec3>(mesh, "position", [](auto& p) -> auto& { return p.position; }).range(-1e5, 1e5).unit("m");
  bodyField<Quat>(mesh, "euler", [](auto& p) -> auto& { return p.rotation; }).range(-360, 360).unit("degrees");
  bodyField<Vec4>(mesh, "color", [](auto& p) -> auto& { return p.material.color; });
  bodyField<TextureName>(mesh, "texture", [](auto& p) -> auto& { return p.material.texture; });
  bodyField<float>(mesh, "textureTile", [](auto& p) -> auto& { return p.material.textureTile; }).range(0, 1e5).unit("m");
  bodyField<bool>(mesh, "transparent", [](auto& p) -> auto& { return p.material.transparent; });
  bodyField<bool>(mesh, "unlit", [](auto& p) -> auto& { return p.material.unlit; });
  bodyField<Vec4>(mesh, "emissive", [](auto& p) -> auto& { return p.material.emissive; });
  mesh.field("castShadows", &MeshRenderer::castShadows).field("parts", &MeshRenderer::parts);
}

}  // namespace tw
