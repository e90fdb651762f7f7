#pragma once
// Places each career level's checkpoints along a drive through the streets, and proves with a
// greedy route that a fair player beats the level's clock.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/citygen/route_check.h"

namespace tw::citygen {

struct CheckpointShape {
  double minSeparation = 12.0;  // metres between checkpoints of one level
  double keepClearOfStart = 30.0;
  double groundHeight = 1.8;    // centre of a checkpoint on the road
  double airMin = 4.0, airMax = 18.0;
  double clockShare = 0.55;     // share of a countdown the fair route may take
  int attempts = 8;             // tighter drives tried before the level is declared impossible
};

struct CheckpointPlan {
  std::vector<LevelCheckpoints> levels;  // levels 1 to 30 in order
  std::vector<RouteReport> routes;       // one per level
  std::string error;                     // the first level that could not be made completable
};

// `start` is where the tank starts (on a crossing of `grid`).
[[nodiscard]] CheckpointPlan planCheckpoints(const RoadGrid& grid, const RoadPos& start, std::uint64_t seed,
                                             const CheckpointShape& shape = {}, const FairPlayer& player = {});

}  // namespace tw::citygen
