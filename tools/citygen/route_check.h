#pragma once
// Whether a fair player can finish a level: a greedy route from the start through the nearest
// counted checkpoint, again and again until the target, timed at a modest driving speed.
#include <vector>

#include "tools/citygen/layout.h"
#include "tools/citygen/level_rules.h"

namespace tw::citygen {

// A fair player, not a fast one: the low end of city driving speed, a pause per checkpoint for
// the turn onto the next road, and a climb-and-descend detour for one in the air.
struct FairPlayer {
  double speed = 60.0 / 3.6;      // m/s along the roads
  double perCheckpoint = 1.5;     // s
  double perAirborne = 4.0;       // s
};

struct RouteReport {
  int level = 0;
  int target = 0;
  int counted = 0;       // counted checkpoints placed
  int distractors = 0;   // placed checkpoints that do not count
  int airborne = 0;      // checkpoints in the air on the route
  double metres = 0.0;   // greedy route length, start to the target-th checkpoint
  double seconds = 0.0;  // the fair player's time over it
  int limit = 0;         // countdown seconds, or 0 for a count-up level
  bool completable = false;
};

RouteReport checkRoute(const RoadGrid& grid, const RoadPos& start, const LevelRule& rule,
                       const std::vector<Checkpoint>& checkpoints, const FairPlayer& player = {});

}  // namespace tw::citygen
