#include "runtime/nav/nav_mesh_system.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <future>

#include "runtime/core/background_task.h"
#include "runtime/core/world.h"
#include "runtime/nav/internal/nav_cache.h"
#include "runtime/nav/internal/nav_data.h"
#include "runtime/nav/nav_walkable.h"
#include "runtime/physics/collider.h"

namespace tw {
using namespace nav_detail;

namespace {

constexpr int kMaxPathPolys = 256;
constexpr int kMaxCorners = 64;

// The colliders of one object, when a NavWalkable on it or above it marks it; the nearest
// NavWalkable above a collider decides whether it is ground or obstacle.
void appendMarked(const Object& o, NavGeometry& g, std::vector<Vec3>& tris) {
  const NavWalkable* marker = nullptr;
  for (const Object* p = &o; p && !marker; p = p->parent())
    if (auto* w = p->getComponent<NavWalkable>(); w && w->enabled()) marker = w;
  if (!marker) return;
  for (Collider* c : o.getComponents<Collider>()) {
    if (!c->enabled() || c->isTrigger()) continue;
    tris.clear();
    c->appendWorldTriangles(tris);
    for (const Vec3& v : tris) g.corners.insert(g.corners.end(), {v.x, v.y, v.z});
    g.walkable.insert(g.walkable.end(), tris.size() / 3, marker->walkable ? 1 : 0);
  }
}

// Every enabled collider under an active NavWalkable, in hierarchy order.
NavGeometry collectGeometry(const World& world) {
  NavGeometry g;
  std::vector<Vec3> tris;
  world.forEachObject([&](Object& o) {
    if (o.activeInHierarchy() && !o.markedForRemoval()) appendMarked(o, g, tris);
    return true;
  });
  return g;
}

// The same geometry for a scene that is built but not yet live, with the persistent scene that
// will stay beside it: dormant objects count by their own active flags.
NavGeometry collectGeometry(const Scene& incoming, const Scene& persistent) {
  NavGeometry g;
  std::vector<Vec3> tris;
  std::function<void(Object&, bool)> walk = [&](Object& o, bool live) {
    if (o.markedForRemoval() || (live ? !o.activeInHierarchy() : !o.activeSelf())) return;
    appendMarked(o, g, tris);
    for (const auto& child : o.children()) walk(*child, live);
  };
  for (const auto& r : incoming.roots()) walk(*r, false);
  for (const auto& r : persistent.roots()) walk(*r, true);
  return g;
}

// Where a scene's navigation cache may be: the one a build of this user wrote (written again
// when stale; none without a cache directory) and the one shipped with the content (read only:
// an installed game's folder may not be writable, and is shared).
struct CacheFiles {
  std::optional<std::filesystem::path> built;
  std::filesystem::path shipped;
};

// Only plain scene names map to a cache file; anything else is not cached.
std::optional<CacheFiles> cacheFilesFor(const World& world, const NavBuildSettings& settings, const std::string& scene) {
  if (scene.empty() || scene.find_first_of("/\\:") != std::string::npos || scene.find("..") != std::string::npos)
    return std::nullopt;
  const std::filesystem::path dir = world.config().contentDir / "scenes";
  if (!std::filesystem::exists(dir / (scene + ".json"))) return std::nullopt;
  CacheFiles files;
  files.shipped = dir / (scene + ".navmesh");
  if (!settings.cacheDir.empty()) files.built = settings.cacheDir / "navmesh" / (scene + ".navmesh");
  return files;
}

// The built cache when it matches, else the shipped one; `refused` names the first file that
// exists but did not match.
NavCacheRead readCaches(const CacheFiles& files, uint64_t key) {
  NavCacheRead first;
  if (files.built) {
    first = readNavCache(*files.built, key);
    if (first.tile) return first;
    if (!first.refused.empty()) first.refused = files.built->string() + " " + first.refused;
  }
  NavCacheRead shipped = readNavCache(files.shipped, key);
  if (shipped.tile) return shipped;
  if (first.refused.empty() && !shipped.refused.empty()) first.refused = files.shipped.string() + " " + shipped.refused;
  return first;
}

}  // namespace

struct NavMeshSystem::Prepared {
  std::string scene;
  uint64_t key = 0;
  std::optional<CacheFiles> cacheFiles;
  struct Tile {
    std::vector<unsigned char> data;
    bool fromCache = false;
    std::string cacheRefused;  // why a cache file was not used; logged on the main thread
    double seconds = 0;
  };
  std::future<Tile> tile;
};

NavMeshSystem::NavMeshSystem(World& world, NavBuildSettings settings) : world_(world), settings_(settings) {}
NavMeshSystem::~NavMeshSystem() = default;

bool NavMeshSystem::ready() const { return data_ != nullptr; }

void NavMeshSystem::onScenePrepare(World& world, const Scene& incoming) {
  prepared_.reset();
  NavGeometry geometry = collectGeometry(incoming, world.persistentScene());
  if (geometry.walkable.empty()) return;
  auto p = std::make_unique<Prepared>();
  p->scene = incoming.name();
  p->key = geometryKey(geometry, settings_);
  p->cacheFiles = cacheFilesFor(world, settings_, incoming.name());
  // The worker gets plain data only: the triangles, the settings and the cache files' paths.
  p->tile = startBackgroundTask([g = std::move(geometry), s = settings_, key = p->key, files = p->cacheFiles] {
    const auto start = std::chrono::steady_clock::now();
    Prepared::Tile t;
    if (files) {
      NavCacheRead cached = readCaches(*files, key);
      if (cached.tile) {
        t.data = std::move(*cached.tile);
        t.fromCache = true;
      }
      t.cacheRefused = std::move(cached.refused);
    }
    if (t.data.empty()) {
      // A failed build leaves the tile empty: the main thread then builds again and reports it.
      if (Result<std::vector<unsigned char>> built = buildTileData(g, s)) t.data = std::move(built).value();
    }
    t.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return t;
  });
  prepared_ = std::move(p);
}

bool NavMeshSystem::scenePrepared(World& world) {
  if (!prepared_ || !prepared_->tile.valid()) return true;
  if (world.waitForWorkers()) prepared_->tile.wait();
  return prepared_->tile.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool NavMeshSystem::adoptPrepared() {
  std::unique_ptr<Prepared> p = std::move(prepared_);
  if (!p || !p->tile.valid() || p->scene != world_.activeScene().name()) return false;
  Prepared::Tile t = p->tile.get();
  if (!t.cacheRefused.empty()) world_.log().warning("navigation cache " + t.cacheRefused + "; rebuilding");
  // Creation steps may have moved ground; then the prepared tile is stale and is built again.
  if (t.data.empty() || geometryKey(collectGeometry(world_), settings_) != p->key) return false;
  Result<std::unique_ptr<NavData>> made = makeNavData(t.data);
  if (!made) return false;  // built again from the scene by the caller, which reports a failure
  data_ = std::move(made).value();
  loadedFromCache_ = t.fromCache;
  lastBuildSeconds_ = t.seconds;
  if (!t.fromCache && p->cacheFiles && p->cacheFiles->built && t.seconds > settings_.cacheAfterSeconds)
    if (const Result<void> saved = writeNavCache(*p->cacheFiles->built, p->key, t.data); !saved)
      world_.log().warning("navigation cache not saved: " + saved.failure().detail);
  return true;
}

void NavMeshSystem::onSceneChanged(World&) {
  if (adoptPrepared()) return;
  // A scene with nothing marked for navigation (a menu, a test track) simply has no mesh.
  const NavGeometry geometry = collectGeometry(world_);
  if (geometry.walkable.empty()) {
    data_.reset();
    return;
  }
  const NavBuildResult result = rebuild();
  if (!result.ok())
    world_.log().error("navigation mesh for scene '" + world_.activeScene().name() + "': " + result.failure().message());
}

NavBuildResult NavMeshSystem::rebuild() {
  const auto start = std::chrono::steady_clock::now();
  data_.reset();
  loadedFromCache_ = false;
  const NavGeometry geometry = collectGeometry(world_);
  const uint64_t key = geometryKey(geometry, settings_);
  const std::optional<CacheFiles> cacheFiles = cacheFilesFor(world_, settings_, world_.activeScene().name());
  if (cacheFiles) {
    NavCacheRead cached = readCaches(*cacheFiles, key);
    if (cached.tile) {
      Result<std::unique_ptr<NavData>> made = makeNavData(*cached.tile);
      if (made) data_ = std::move(made).value();
      loadedFromCache_ = data_ != nullptr;
      if (!made)
        world_.log().warning("navigation cache for '" + world_.activeScene().name() + "' unusable (" +
                             made.failure().message() + "); rebuilding");
    } else if (!cached.refused.empty()) {
      world_.log().warning("navigation cache " + cached.refused + "; rebuilding");
    }
  }
  if (!data_) {
    const Result<std::vector<unsigned char>> built = buildTileData(geometry, settings_);
    if (!built) return built.failure();
    const std::vector<unsigned char>& tile = *built;
    Result<std::unique_ptr<NavData>> made = makeNavData(tile);
    if (!made) return made.failure();
    data_ = std::move(made).value();
    lastBuildSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (cacheFiles && cacheFiles->built && lastBuildSeconds_ > settings_.cacheAfterSeconds) {
      if (const Result<void> saved = writeNavCache(*cacheFiles->built, key, tile); !saved)
        world_.log().warning("navigation cache not saved: " + saved.failure().detail);
    }
    return {};
  }
  lastBuildSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return {};
}

std::optional<Vec3> NavMeshSystem::nearestPoint(Vec3 p, float searchRadius) const {
  if (!data_) return std::nullopt;
  const float extents[3] = {searchRadius, searchRadius, searchRadius};
  PolyRef ref = 0;
  float nearest[3];
  if (!findNearestPoly(*data_, &p.x, extents, ref, nearest) || ref == 0) return std::nullopt;
  return Vec3(nearest[0], nearest[1], nearest[2]);
}

std::vector<Vec3> NavMeshSystem::findPath(Vec3 from, Vec3 to) const {
  std::vector<Vec3> out;
  findPath(from, to, out);
  return out;
}

void NavMeshSystem::findPath(Vec3 from, Vec3 to, std::vector<Vec3>& out) const {
  out.clear();
  if (!data_) return;
  const float near[3] = {2, 4, 2};
  const float far[3] = {20, 20, 20};  // a point inside an obstacle is far from any polygon
  auto locate = [&](Vec3 p, PolyRef& ref, float* at) {
    if (findNearestPoly(*data_, &p.x, near, ref, at) && ref) return true;
    return findNearestPoly(*data_, &p.x, far, ref, at) && ref;
  };
  // The end's lookup is kept for the next path to the same point (it goes to a new mesh with it).
  auto locateEnd = [&](PolyRef& ref, float* at) {
    LocatedEnd& memo = data_->lastEnd;
    if (!memo.valid || std::memcmp(memo.point, &to.x, sizeof memo.point) != 0) {
      memo.found = locate(to, memo.ref, memo.at);
      std::memcpy(memo.point, &to.x, sizeof memo.point);
      memo.valid = true;
    }
    ref = memo.ref;
    std::copy(memo.at, memo.at + 3, at);
    return memo.found;
  };
  PolyRef startRef = 0, endRef = 0;
  float start[3], end[3];
  if (!locate(from, startRef, start) || !locateEnd(endRef, end)) return;
  PolyRef polys[kMaxPathPolys];
  const int count = findPolyPath(*data_, startRef, endRef, start, end, polys, kMaxPathPolys);
  if (count <= 0) return;
  // A partial path ends at the closest reachable polygon; the end must then lie on it.
  if (polys[count - 1] != endRef) closestPointOnPoly(*data_, polys[count - 1], end, end);
  float corners[kMaxCorners * 3];
  const int n = findStraightPath(*data_, start, end, polys, count, corners, kMaxCorners);
  for (int i = 0; i < n; ++i) out.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
}

std::optional<Vec3> NavMeshSystem::moveAlongSurface(Vec3 from, Vec3 to) const {
  if (!data_) return std::nullopt;
  const float extents[3] = {2, 4, 2};
  PolyRef ref = 0;
  float start[3];
  if (!findNearestPoly(*data_, &from.x, extents, ref, start) || !ref) return std::nullopt;
  float result[3];
  PolyRef visited[16];
  int nvisited = 0;
  if (!nav_detail::moveAlongSurface(*data_, ref, start, &to.x, result, visited, nvisited, 16)) return std::nullopt;
  if (nvisited > 0) {
    float h = result[1];
    if (polyHeight(*data_, visited[nvisited - 1], result, h)) result[1] = h;
  }
  return Vec3(result[0], result[1], result[2]);
}

}  // namespace tw
