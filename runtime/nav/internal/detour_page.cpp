// The queries of nav_data.h in the browser: Detour runs as a module of the page (npm's
// @recast-navigation/wasm, loaded before main as Module.twRecast), with its own memory. Points
// and polygon references cross by value; a mesh is a handle into Module.twNav.
#include <emscripten.h>

#include "runtime/nav/internal/nav_data.h"

namespace tw::nav_detail {
namespace {

// clang-format off
EM_JS(int, tw_nav_create, (const unsigned char* data, int size), {
  var R = Module["twRecast"];
  if (!R) return -1;
  var D = Module["twNav"] || (Module["twNav"] = { next: 1, meshes: {}, detour: new R.Detour() });
  var bytes = new R.UnsignedCharArray();
  bytes.copy(HEAPU8.subarray(data, data + size), size);
  var mesh = new R.NavMesh();
  if (!mesh.initSolo(bytes)) { mesh.destroy(); return 0; }
  var query = new R.NavMeshQuery();
  if (D.detour.statusFailed(query.init(mesh, 2048))) { query.destroy(); mesh.destroy(); return 0; }
  var filter = new R.dtQueryFilter();
  filter.setIncludeFlags(1);
  filter.setExcludeFlags(0);
  var h = D.next++;
  D.meshes[h] = { mesh: mesh, query: query, filter: filter, ref: new R.UnsignedIntRef(), at: new R.Vec3(),
                  over: new R.BoolRef(), count: new R.IntRef(), height: new R.FloatRef(),
                  path: new R.UnsignedIntArray(), corners: new R.FloatArray(), flags: new R.UnsignedCharArray(),
                  refs: new R.UnsignedIntArray() };
  return h;
});

// An unknown or already destroyed handle is ignored. The query goes before the mesh it was
// initialised on. Handles come from a counter that only rises, so a destroyed one is not given out
// again.
EM_JS(void, tw_nav_destroy, (int h), {
  var D = Module["twNav"];
  var m = D && D.meshes[h];
  if (!m) return;
  m.query.destroy();
  m.mesh.destroy();
  delete D.meshes[h];
});

// Pointers arrive as byte addresses in this program's heap, and the shift by 2 makes them indices
// into its 4-byte views: address 4096 is element 1024. The points are copied into plain arrays
// because the module cannot read this heap. Results land in the mesh's reusable m.ref and m.at and
// are copied back from there. They are written whatever the status, so a caller must check the
// return value first.
EM_JS(int, tw_nav_nearest, (int h, const float* centre, const float* extents, unsigned* ref, float* nearest), {
  var D = Module["twNav"], m = D.meshes[h];
  var c = HEAPF32.subarray(centre >> 2, (centre >> 2) + 3), e = HEAPF32.subarray(extents >> 2, (extents >> 2) + 3);
  var st = m.query.findNearestPoly([c[0], c[1], c[2]], [e[0], e[1], e[2]], m.filter, m.ref, m.at, m.over);
  HEAPU32[ref >> 2] = m.ref.value;
  HEAPF32[nearest >> 2] = m.at.x; HEAPF32[(nearest >> 2) + 1] = m.at.y; HEAPF32[(nearest >> 2) + 2] = m.at.z;
  return D.detour.statusSucceed(st) ? 1 : 0;
});

// The polygons are collected in m.path, which the straight-path and surface-move calls also use,
// so they are copied out before returning. The count is capped at maxPolys to stay inside the
// caller's buffer. A failure gives -1, which keeps it apart from an empty path of 0.
EM_JS(int, tw_nav_path, (int h, unsigned startRef, unsigned endRef, const float* start, const float* end,
                         unsigned* polys, int maxPolys), {
  var D = Module["twNav"], m = D.meshes[h];
  var s = HEAPF32.subarray(start >> 2, (start >> 2) + 3), e = HEAPF32.subarray(end >> 2, (end >> 2) + 3);
  var st = m.query.findPath(startRef, endRef, [s[0], s[1], s[2]], [e[0], e[1], e[2]], m.filter, m.path, maxPolys);
  if (D.detour.statusFailed(st)) return -1;
  var n = Math.min(m.path.size, maxPolys);
  for (var i = 0; i < n; i++) HEAPU32[(polys >> 2) + i] = m.path.get(i);
  return n;
});

// Detour's status is dropped here, so the caller gets no sign of a bad reference and has to pass
// one that came from this mesh. m.over only fills a required argument and is not read.
EM_JS(void, tw_nav_closest, (int h, unsigned ref, const float* pos, float* closest), {
  var m = Module["twNav"].meshes[h];
  var p = HEAPF32.subarray(pos >> 2, (pos >> 2) + 3);
  m.query.closestPointOnPoly(ref, [p[0], p[1], p[2]], m.at, m.over);
  HEAPF32[closest >> 2] = m.at.x; HEAPF32[(closest >> 2) + 1] = m.at.y; HEAPF32[(closest >> 2) + 2] = m.at.z;
});

// Loads the caller's polygon corridor into m.path, then pulls it into corner points. The output
// arrays are sized before the call, with three floats per corner: a maxCorners of 32 needs 96
// floats. Flags and references are received from the module but not passed on. The final 0 asks
// for no extra points where the path crosses polygon edges.
EM_JS(int, tw_nav_straight, (int h, const float* start, const float* end, const unsigned* polys, int count,
                             float* corners, int maxCorners), {
  var D = Module["twNav"], m = D.meshes[h];
  var s = HEAPF32.subarray(start >> 2, (start >> 2) + 3), e = HEAPF32.subarray(end >> 2, (end >> 2) + 3);
  m.path.copy(HEAPU32.subarray(polys >> 2, (polys >> 2) + count), count);
  m.corners.resize(maxCorners * 3);
  m.flags.resize(maxCorners);
  m.refs.resize(maxCorners);
  var st = m.query.findStraightPath([s[0], s[1], s[2]], [e[0], e[1], e[2]], m.path, m.corners, m.flags, m.refs,
                                    m.count, maxCorners, 0);
  if (D.detour.statusFailed(st)) return -1;
  var n = Math.min(m.count.value, maxCorners);
  for (var i = 0; i < n * 3; i++) HEAPF32[(corners >> 2) + i] = m.corners.get(i);
  return n;
});

// Walks from start towards end along the surface and reports where it stopped. The visited
// polygons come through m.path, replacing what an earlier query left there, and the reported count
// never exceeds maxVisited. The position and the count are written on failure too, so only the
// return value tells whether they hold.
EM_JS(int, tw_nav_move, (int h, unsigned startRef, const float* start, const float* end, float* result,
                         unsigned* visited, int* visitedCount, int maxVisited), {
  var D = Module["twNav"], m = D.meshes[h];
  var s = HEAPF32.subarray(start >> 2, (start >> 2) + 3), e = HEAPF32.subarray(end >> 2, (end >> 2) + 3);
  var st = m.query.moveAlongSurface(startRef, [s[0], s[1], s[2]], [e[0], e[1], e[2]], m.filter, m.at, m.path,
                                    maxVisited);
  HEAPF32[result >> 2] = m.at.x; HEAPF32[(result >> 2) + 1] = m.at.y; HEAPF32[(result >> 2) + 2] = m.at.z;
  var n = Math.min(m.path.size, maxVisited);
  for (var i = 0; i < n; i++) HEAPU32[(visited >> 2) + i] = m.path.get(i);
  HEAP32[visitedCount >> 2] = n;
  return D.detour.statusSucceed(st) ? 1 : 0;
});

// The height is written even when the query fails, and is then no answer for this position;
// callers must go by the returned 1 or 0.
EM_JS(int, tw_nav_height, (int h, unsigned ref, const float* pos, float* height), {
  var D = Module["twNav"], m = D.meshes[h];
  var p = HEAPF32.subarray(pos >> 2, (pos >> 2) + 3);
  var st = m.query.getPolyHeight(ref, [p[0], p[1], p[2]], m.height);
  HEAPF32[height >> 2] = m.height.value;
  return D.detour.statusSucceed(st) ? 1 : 0;
});
// clang-format on

}  // namespace

// A handle of 0 means makeNavData never attached a mesh, so there is nothing to release. Copying
// is deleted in the header, so one object owns each handle.
NavData::~NavData() {
  if (handle > 0) tw_nav_destroy(handle);
}

// The sign of the returned handle tells the outcomes apart: -1 for a missing module, 0 for data
// that Detour refused, positive for a usable mesh. Handles start at 1, which leaves 0 free for the
// refusal. The tile bytes are copied into the module's memory, so the vector need not outlive the
// call.
Result<std::unique_ptr<NavData>> makeNavData(const std::vector<unsigned char>& tile) {
  using NavResult = Result<std::unique_ptr<NavData>>;
  const int h = tw_nav_create(tile.data(), static_cast<int>(tile.size()));
  if (h < 0) return NavResult::failed("initialise navigation mesh", "the page's navigation module is not loaded");
  if (h == 0) return NavResult::failed("initialise navigation mesh", "damaged or foreign data");
  // Created only after both checks, so a NavData returned from here holds a live handle.
  auto nav = std::make_unique<NavData>();
  nav->handle = h;
  return NavResult(std::move(nav));
}

// True only says that the search ran. When no polygon lies within the extents, Detour still
// succeeds with reference 0, and `nearest` must not be used.
bool findNearestPoly(const NavData& nav, const float* centre, const float* extents, PolyRef& ref, float* nearest) {
  return tw_nav_nearest(nav.handle, centre, extents, &ref, nearest) != 0;
}

int findPolyPath(const NavData& nav, PolyRef startRef, PolyRef endRef, const float* start, const float* end,
                 PolyRef* polys, int maxPolys) {
  return tw_nav_path(nav.handle, startRef, endRef, start, end, polys, maxPolys);
}

void closestPointOnPoly(const NavData& nav, PolyRef ref, const float* pos, float* closest) {
  tw_nav_closest(nav.handle, ref, pos, closest);
}

int findStraightPath(const NavData& nav, const float* start, const float* end, const PolyRef* polys, int count,
                     float* corners, int maxCorners) {
  return tw_nav_straight(nav.handle, start, end, polys, count, corners, maxCorners);
}

bool moveAlongSurface(const NavData& nav, PolyRef startRef, const float* start, const float* end, float* result,
                      PolyRef* visited, int& visitedCount, int maxVisited) {
  return tw_nav_move(nav.handle, startRef, start, end, result, visited, &visitedCount, maxVisited) != 0;
}

bool polyHeight(const NavData& nav, PolyRef ref, const float* pos, float& height) {
  return tw_nav_height(nav.handle, ref, pos, &height) != 0;
}

// Fails for any input, so the browser can only use tile data that was built elsewhere and passed
// to makeNavData.
Result<std::vector<unsigned char>> buildTileData(const NavGeometry&, const NavBuildSettings&) {
  return Result<std::vector<unsigned char>>::failed(
      "build navigation mesh", "not built in the browser yet (the scene's baked .navmesh is used)");
}

}  // namespace tw::nav_detail
