#pragma once
// A built navigation mesh ready for queries, and the Detour queries the system makes of it.
// Private to the nav module. The desktop links Recast/Detour (navmesh_builder.cpp,
// detour_queries.cpp); the browser build reaches the same library, compiled as the page's own
// module, through detour_page.cpp.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/result.h"
#include "runtime/nav/nav_mesh_system.h"
#ifndef TW_NAV_IN_PAGE
#include "runtime/nav/internal/recast_handles.h"
#endif

namespace tw::nav_detail {

// Triangles in world space (three corners each) and whether each one may be walked on.
struct NavGeometry {
  std::vector<float> corners;         // x, y, z per corner
  std::vector<unsigned char> walkable;  // one per triangle
};

using PolyRef = unsigned int;

// The last point a path was asked to end at and the polygon found for it: every AI driver asks
// for a path to the same tank in a frame, and the lookup is a pure function of mesh and point.
struct LocatedEnd {
  bool valid = false;
  float point[3] = {0, 0, 0};  // compared bit for bit
  bool found = false;
  PolyRef ref = 0;
  float at[3] = {0, 0, 0};
};

#ifdef TW_NAV_IN_PAGE
struct NavData {
  NavData() = default;
  NavData(const NavData&) = delete;
  NavData& operator=(const NavData&) = delete;
  ~NavData();
  int handle = 0;  // the page's mesh, query and filter for it
  LocatedEnd lastEnd;
};
#else
struct NavData {
  NavMesh mesh;
  NavMeshQuery query;
  dtQueryFilter filter;
  LocatedEnd lastEnd;
};
#endif

// Runs the Recast build into Detour tile data; a failure names the Recast step that failed.
Result<std::vector<unsigned char>> buildTileData(const NavGeometry& geometry, const NavBuildSettings& s);
// Wraps tile data (copied) into a navigation mesh with its query object.
Result<std::unique_ptr<NavData>> makeNavData(const std::vector<unsigned char>& tile);

uint64_t geometryKey(const NavGeometry& geometry, const NavBuildSettings& s);

// Detour's queries, in its own terms (polygon references, float[3] points); false or a negative
// count when Detour reports failure.
bool findNearestPoly(const NavData& nav, const float* centre, const float* extents, PolyRef& ref, float* nearest);
int findPolyPath(const NavData& nav, PolyRef startRef, PolyRef endRef, const float* start, const float* end,
                 PolyRef* polys, int maxPolys);
void closestPointOnPoly(const NavData& nav, PolyRef ref, const float* pos, float* closest);
int findStraightPath(const NavData& nav, const float* start, const float* end, const PolyRef* polys, int count,
                     float* corners, int maxCorners);
// The end point reached, and the polygons crossed (at most maxVisited) in `visited`.
bool moveAlongSurface(const NavData& nav, PolyRef startRef, const float* start, const float* end, float* result,
                      PolyRef* visited, int& visitedCount, int maxVisited);
bool polyHeight(const NavData& nav, PolyRef ref, const float* pos, float& height);

}  // namespace tw::nav_detail
