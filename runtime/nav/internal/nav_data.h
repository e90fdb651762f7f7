#pragma once
// A built navigation mesh ready for queries. Private to the nav module.
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/nav/internal/recast_handles.h"
#include "runtime/nav/nav_mesh_system.h"

namespace tw::nav_detail {

// Triangles in world space (three corners each) and whether each one may be walked on.
struct NavGeometry {
  std::vector<float> corners;         // x, y, z per corner
  std::vector<unsigned char> walkable;  // one per triangle
};

struct NavData {
  NavMesh mesh;
  NavMeshQuery query;
  dtQueryFilter filter;
};

// Runs the Recast build into Detour tile data; on failure `error` names the step.
std::vector<unsigned char> buildTileData(const NavGeometry& geometry, const NavBuildSettings& s, std::string& error);
// Wraps tile data (copied) into a navigation mesh with its query object.
std::unique_ptr<NavData> makeNavData(const std::vector<unsigned char>& tile, std::string& error);

uint64_t geometryKey(const NavGeometry& geometry, const NavBuildSettings& s);

}  // namespace tw::nav_detail
