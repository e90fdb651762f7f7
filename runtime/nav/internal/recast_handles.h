/*
 * Pairs each Recast or Detour type with its free function at compile time, so a unique_ptr of it
 * releases the object on every way out of a scope.
 */
#pragma once
// Owning handles for Recast and Detour objects, freed with the library's own functions.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <memory>

namespace tw::nav_detail {

template <class T, void (*Free)(T*)>
struct Freer {
  // unique_ptr calls its deleter only for a non-null pointer, so an empty handle never reaches
  // Free.
  void operator()(T* p) const { Free(p); }
};

using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;
using NavMesh = std::unique_ptr<dtNavMesh, Freer<dtNavMesh, dtFreeNavMesh>>;
using NavMeshQuery = std::unique_ptr<dtNavMeshQuery, Freer<dtNavMeshQuery, dtFreeNavMeshQuery>>;

}  // namespace tw::nav_detail
