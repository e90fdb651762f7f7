#pragma once
// Waypoint loops for the AI traffic: cars patrol around blocks in the inner lane, clockwise;
// motorbikes ride larger loops in the outer lane the other way round, so both keep to the
// right-hand lane of their direction.
#include <cstdint>
#include <vector>

#include "tools/citygen/layout.h"

namespace tw::citygen {

struct TrafficShape {
  int carLoops = 12;
  int bikeLoops = 4;
  double laneOffset = 3.5;     // lane centre from the road centre, metres
  double waypointStep = 15.0;  // metres between waypoints along a side
  double height = 0.5;
  double cornerCut = 5.0;      // metres before and after a corner where the turn starts and ends
};

std::vector<WaypointLoop> planTraffic(const RoadGrid& grid, std::uint64_t seed, const TrafficShape& shape = {});

}  // namespace tw::citygen
