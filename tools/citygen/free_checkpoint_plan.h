#pragma once
// The free drive's checkpoints: rings of all six colours spread over the whole city, in three
// kinds of place, so a roaming player meets them driving, flying along a street and hopping
// over the low blocks. Nothing counts in free mode; the rings are there to be collected.
#include <cstdint>
#include <vector>

#include "tools/citygen/layout.h"

namespace tw::citygen {

struct FreeCheckpointShape {
  int perColour = 10;             // rings of each colour
  double minSeparation = 25.0;    // metres between any two rings, on the map
  double keepClearOfStart = 30.0;
  double groundHeight = 1.8;      // centre of a ring standing on the road
  double airMin = 6.0, airMax = 18.0;
  double roofClearance = 3.5;     // ring centre above a roof
  double highestCentre = 21.0;    // every ring's top stays below the flight ceiling
  double roadShare = 0.45, airShare = 0.25;  // the rest go over roofs
};

enum class FreePlace { Road, Air, Roof };

struct FreeCheckpoint {
  Checkpoint ring;
  FreePlace place = FreePlace::Road;
};

// `start` is where the tank starts. Deterministic for a seed.
[[nodiscard]] std::vector<FreeCheckpoint> planFreeCheckpoints(const RoadGrid& grid, const CityLayout& city,
                                                              const V3& start, std::uint64_t seed,
                                                              const FreeCheckpointShape& shape = {});

}  // namespace tw::citygen
