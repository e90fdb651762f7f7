#pragma once
// Plans the streets, blocks, buildings, ramps, ponds, the start pose and the reset path.
#include <cstdint>

#include "tools/citygen/layout.h"

namespace tw::citygen {

struct CityShape {
  int roadLines = 9;         // per axis: 8 x 8 blocks
  double blockPitch = 75.0;  // road centre to road centre, metres
  double roadWidth = 14.0;
  double margin = 20.0;      // grass beyond the outer roads
  int plazas = 4;
  int parks = 6;
  int ponds = 3;             // in parks
};

// The shape's grid.
RoadGrid gridOf(const CityShape& shape);
CityLayout planCity(const CityShape& shape, std::uint64_t seed);

// Heights the level design relies on: the tank cannot fly above the ceiling, so buildings lower
// than it can be flown over and taller ones must be flown around.
inline constexpr double kFlightCeiling = 25.0;
inline constexpr double kMinBuildingHeight = 8.0;
inline constexpr double kMaxBuildingHeight = 60.0;
// Height of the tank's origin above the road at a reset point.
inline constexpr double kResetHeight = 0.8;
inline constexpr double kRoadTop = 0.02;  // road surfaces sit this high over the grass

}  // namespace tw::citygen
