// The Recast pipeline, one tile over the whole scene: rasterise, filter, erode by the agent's
// radius, partition into regions, trace contours, build polygons and their detail meshes.
#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>

#include <cmath>
#include <cstring>

#include "runtime/nav/internal/nav_data.h"

namespace tw::nav_detail {
namespace {

// Must share a bit with the include flags set in makeNavData, here and in the page version;
// otherwise queries would pass over every polygon.
constexpr unsigned short kWalkFlag = 1;
// Detour's own limit per polygon; dtCreateNavMeshData refuses more.
constexpr int kVertsPerPoly = 6;

Failure failedAt(std::string step, std::string detail = {}) { return {std::move(step), std::move(detail)}; }

}  // namespace

// Each stage feeds the next, and the first one that fails ends the build under its own step name.
// Working objects are held by owning handles, so an early return frees them.
Result<std::vector<unsigned char>> buildTileData(const NavGeometry& g, const NavBuildSettings& s) {
  using TileResult = Result<std::vector<unsigned char>>;
  const int triangles = static_cast<int>(g.walkable.size());
  // Nine floats per triangle, three corners of x, y and z; a mismatch would make the loop below
  // read past the corners.
  if (triangles == 0 || g.corners.size() != static_cast<std::size_t>(triangles) * 9) {
    return failedAt("collect geometry", "no NavWalkable colliders in the scene");
  }
  // Written as negated comparisons so that NaN is refused too, since it fails every comparison.
  if (!(s.cellSize > 0) || !(s.cellHeight > 0) || !(s.agentHeight > 0) || !(s.agentRadius >= 0)) {
    return failedAt("settings", "cellSize, cellHeight and agentHeight must be > 0, agentRadius >= 0");
  }
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Rounding goes against the agent: height and radius up, climb down. With cells 0.2 high, a
  // height of 1.9 becomes 10 cells and a climb of 0.5 becomes 2, so the mesh does not promise room
  // or steps the agent lacks.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  // Twelve world units expressed in cells: 24 at a cell size of 0.5.
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Region areas are counted in cells, so their real size shrinks with cellSize: 64 cells cover 16
  // square units at 0.5.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = kVertsPerPoly;
  cfg.detailSampleDist = 6.0f * cfg.cs;
  cfg.detailSampleMaxError = cfg.ch;
  const int corners = triangles * 3;
  rcCalcBounds(g.corners.data(), corners, cfg.bmin, cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  // Walkable triangles must also be flat enough; obstacles never are.
  const float minUp = std::cos(s.agentMaxSlope * 3.14159265f / 180.0f);
  std::vector<unsigned char> areas(static_cast<std::size_t>(triangles), RC_NULL_AREA);
  for (int t = 0; t < triangles; ++t) {
    if (!g.walkable[static_cast<std::size_t>(t)]) continue;
    const float* v = &g.corners[static_cast<std::size_t>(t) * 9];
    const float e0[3] = {v[3] - v[0], v[4] - v[1], v[5] - v[2]};
    const float e1[3] = {v[6] - v[0], v[7] - v[1], v[8] - v[2]};
    // The cross product of two edges gives the normal, so winding matters: corners (0,0,0),
    // (0,0,1), (1,0,0) give (0,1,0), facing up. Swapping the last two gives (0,-1,0), which the
    // test below rejects.
    const float n[3] = {e0[1] * e1[2] - e0[2] * e1[1], e0[2] * e1[0] - e0[0] * e1[2], e0[0] * e1[1] - e0[1] * e1[0]};
    const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // A triangle without area has no direction and stays unwalkable; the length test also avoids
    // dividing by zero. With a maximum slope of 45 degrees minUp is about 0.707, so a 30-degree
    // face at 0.866 passes.
    if (len > 0 && n[1] / len > minUp) areas[static_cast<std::size_t>(t)] = RC_WALKABLE_AREA;
  }

  rcContext ctx(false);
  Heightfield solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    return failedAt("create heightfield", std::to_string(cfg.width) + " x " + std::to_string(cfg.height) + " cells");
  }
  if (!rcRasterizeTriangles(&ctx, g.corners.data(), areas.data(), triangles, *solid, cfg.walkableClimb)) {
    return failedAt("rasterize triangles");
  }
  // This filter can make spans walkable again, so it runs before the two that take away ledges and
  // places too low to stand in.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  CompactHeightfield chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
    return failedAt("build compact heightfield");
  }
  // The compact heightfield now holds what later stages need, so the larger one is freed early.
  solid.reset();
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
    return failedAt("erode walkable area");
  }
  // Region building partitions by this field, so it has to exist first, and it is computed after
  // erosion to match the reduced area.
  if (!rcBuildDistanceField(&ctx, *chf)) {
    return failedAt("build distance field");
  }
  // The border size is 0 because a single tile has no neighbours to join.
  if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    return failedAt("build regions");
  }
  ContourSet contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
    return failedAt("build contours");
  }
  PolyMesh pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) {
    return failedAt("build polygon mesh");
  }
  // Recast can succeed with no polygons, for instance when every surface is narrower than the
  // agent, so this is reported as a failure of its own.
  if (pmesh->npolys == 0) {
    return failedAt("build polygon mesh", "nothing walkable is left after eroding by the agent radius");
  }
  PolyMeshDetail dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
    return failedAt("build detail mesh");
  }
  // Recast leaves the flags for the caller to fill; a polygon left at 0 would not pass the query
  // filter.
  for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  // Detour takes the agent's sizes in world units, not the rounded cell counts in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size) || !data) {
    return failedAt("create navigation mesh data", "too many vertices for one tile?");
  }
  // Detour allocated the buffer, so it is copied into the vector and returned through dtFree, not
  // delete.
  std::vector<unsigned char> out(data, data + size);
  dtFree(data);
  return TileResult(std::move(out));
}

Result<std::unique_ptr<NavData>> makeNavData(const std::vector<unsigned char>& tile) {
  auto nav = std::make_unique<NavData>();
  nav->mesh.reset(dtAllocNavMesh());
  nav->query.reset(dtAllocNavMeshQuery());
  if (!nav->mesh || !nav->query) {
    return failedAt("allocate navigation mesh");
  }
  // The mesh takes ownership through DT_TILE_FREE_DATA and releases the block with Detour's
  // allocator, so it needs its own dtAlloc copy and the caller keeps the vector.
  auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
  if (!copy) {
    return failedAt("allocate navigation mesh data");
  }
  std::memcpy(copy, tile.data(), tile.size());
  if (dtStatusFailed(nav->mesh->init(copy, static_cast<int>(tile.size()), DT_TILE_FREE_DATA))) {
    // A failed init has not taken the block over, so it is freed here.
    dtFree(copy);
    return failedAt("initialise navigation mesh", "damaged or foreign data");
  }
  // The query keeps a pointer to the mesh, so the mesh must outlive it; NavData declares the mesh
  // first and therefore destroys it last. 2048 is the limit on search nodes, which bounds how far
  // a path search can spread.
  if (dtStatusFailed(nav->query->init(nav->mesh.get(), 2048))) {
    return failedAt("initialise navigation query");
  }
  nav->filter.setIncludeFlags(1);
  nav->filter.setExcludeFlags(0);
  return Result<std::unique_ptr<NavData>>(std::move(nav));
}

}  // namespace tw::nav_detail
