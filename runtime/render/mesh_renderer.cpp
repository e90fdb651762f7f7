#include "runtime/render/mesh_renderer.h"

#include <algorithm>

#include "runtime/core/world.h"

namespace tw {
namespace {

// Brings a part's values into range, naming what was wrong; returns false if nothing was.
bool repair(MeshPart& p, std::string& problems) {
  bool changed = false;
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
  localBounds();
  return bounds_.world(transform(), [&](const Aabb& local) { return local.transformed(transform().localToWorld()); });
}

void MeshRenderer::onCreate() {
  std::string problems;
  repair(body, problems);
  for (MeshPart& p : parts) repair(p, problems);
  if (!problems.empty()) world().log().warning("MeshRenderer on '" + object().path() + "': " + problems);
}

}  // namespace tw
