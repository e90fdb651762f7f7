#pragma once
// The navigation mesh of the active scene, built when a scene goes live from the colliders under
// NavWalkable objects. A build slower than `cacheAfterSeconds` is saved in the user's cache
// (NavBuildSettings::cacheDir/navmesh/NAME.navmesh) and reused while the geometry and settings stay
// the same; the content's own scenes/NAME.navmesh is read, never written.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/result.h"
#include "runtime/core/world_system.h"
#include "runtime/math/math.h"

namespace tw {

class World;
namespace nav_detail {
struct NavData;
}

struct NavBuildSettings {
  float cellSize = 0.3f;      // metres, across
  float cellHeight = 0.2f;    // metres, up
  float agentHeight = 2.0f;
  float agentRadius = 0.5f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45.0f;  // degrees
  float cacheAfterSeconds = 0.5f;
  // Where slow builds are kept ($XDG_CACHE_HOME/treadwing); empty: none is kept, the content's
  // own meshes are still read.
  std::filesystem::path cacheDir;
};

// Done, or the build step that failed ("collect geometry", "build regions", ...).
using NavBuildResult = Result<void>;

class NavMeshSystem : public WorldSystem {
 public:
  explicit NavMeshSystem(World& world, NavBuildSettings settings = {});
  ~NavMeshSystem() override;

  // Builds from the active and persistent scenes now (procedural levels, tests).
  NavBuildResult rebuild();
  bool ready() const;
  const NavBuildSettings& settings() const { return settings_; }
  double lastBuildSeconds() const { return lastBuildSeconds_; }
  bool loadedFromCache() const { return loadedFromCache_; }

  // The nearest point on the mesh within `searchRadius` metres (across and up).
  std::optional<Vec3> nearestPoint(Vec3 p, float searchRadius = 2.0f) const;
  // Corners of the shortest path, `from` and the (clamped) end included; empty if none.
  std::vector<Vec3> findPath(Vec3 from, Vec3 to) const;
  // The same into `out` (cleared first), so a caller that replans every frame keeps its buffer.
  void findPath(Vec3 from, Vec3 to, std::vector<Vec3>& out) const;
  // Slides from `from` toward `to` along the mesh surface, stopping at its edges.
  std::optional<Vec3> moveAlongSurface(Vec3 from, Vec3 to) const;

  void onSceneChanged(World&) override;
  // A scene loaded in the background gets its mesh read from the cache or built on a worker
  // while the loading screen runs; the switch waits for it.
  void onScenePrepare(World&, const Scene& incoming) override;
  bool scenePrepared(World&) override;

 private:
  World& world_;
  NavBuildSettings settings_;
  std::unique_ptr<nav_detail::NavData> data_;
  struct Prepared;
  std::unique_ptr<Prepared> prepared_;
  // Takes the prepared tile for the active scene when its geometry is still the one prepared.
  bool adoptPrepared();
  double lastBuildSeconds_ = 0;
  bool loadedFromCache_ = false;
};

}  // namespace tw
