// The queries of nav_data.h on the desktop's Detour.
#include <type_traits>

#include "runtime/nav/internal/nav_data.h"

namespace tw::nav_detail {

// PolyRef pointers are handed to Detour below as they are, and the page version writes them as
// 32-bit values, so both types must be the same.
static_assert(std::is_same_v<PolyRef, dtPolyRef>, "Detour built with 64-bit polygon references");

// Success with `ref` 0 means that no polygon lies within the extents; `nearest` counts only with a
// nonzero reference.
bool findNearestPoly(const NavData& nav, const float* centre, const float* extents, PolyRef& ref, float* nearest) {
  return dtStatusSucceed(nav.query->findNearestPoly(centre, extents, &nav.filter, &ref, nearest));
}

int findPolyPath(const NavData& nav, PolyRef startRef, PolyRef endRef, const float* start, const float* end,
                 PolyRef* polys, int maxPolys) {
  int count = 0;
  // Detour reports the length separately from its status; folding both into one number makes -1 a
  // failure and 0 an empty path.
  if (dtStatusFailed(nav.query->findPath(startRef, endRef, start, end, &nav.filter, polys, &count, maxPolys))) return -1;
  return count;
}

void closestPointOnPoly(const NavData& nav, PolyRef ref, const float* pos, float* closest) {
  // The null argument declines Detour's report of whether `pos` was above the polygon.
  nav.query->closestPointOnPoly(ref, pos, closest, nullptr);
}

int findStraightPath(const NavData& nav, const float* start, const float* end, const PolyRef* polys, int count,
                     float* corners, int maxCorners) {
  int n = 0;
  // The two nulls decline the per-corner flags and polygon references, leaving positions only.
  if (dtStatusFailed(nav.query->findStraightPath(start, end, polys, count, corners, nullptr, nullptr, &n, maxCorners)))
    return -1;
  return n;
}

bool moveAlongSurface(const NavData& nav, PolyRef startRef, const float* start, const float* end, float* result,
                      PolyRef* visited, int& visitedCount, int maxVisited) {
  return dtStatusSucceed(
      nav.query->moveAlongSurface(startRef, start, end, &nav.filter, result, visited, &visitedCount, maxVisited));
}

// Fails when `pos` lies outside the polygon in the horizontal plane, so `height` is valid only on
// true.
bool polyHeight(const NavData& nav, PolyRef ref, const float* pos, float& height) {
  return dtStatusSucceed(nav.query->getPolyHeight(ref, pos, &height));
}

}  // namespace tw::nav_detail
