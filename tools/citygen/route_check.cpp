/*
 * Simulates one greedy run over the counted checkpoints, adding up distance and time, then
 * compares the result with the level's target and countdown.
 */
#include "tools/citygen/route_check.h"

namespace tw::citygen {

RouteReport checkRoute(const RoadGrid& grid, const RoadPos& start, const LevelRule& rule,
                       const std::vector<Checkpoint>& checkpoints, const FairPlayer& player) {
  RouteReport r;
  r.level = rule.level;
  r.target = rule.target;
  r.limit = rule.countdown ? rule.timerStart : 0;
  std::vector<const Checkpoint*> open;
  for (const Checkpoint& c : checkpoints) {
    if (!c.counted) {
      ++r.distractors;
      continue;
    }
    ++r.counted;
    open.push_back(&c);
  }
  RoadPos here = start;
  int collected = 0;
  while (collected < rule.target && !open.empty()) {
    std::size_t best = 0;
    double bestCost = 1e300;
    // Nearest means least time: at the default speed the 4 s for an airborne ring weigh as much as
    // about 67 m of road. On a tie the earlier checkpoint in the input wins.
    for (std::size_t k = 0; k < open.size(); ++k) {
      const double cost = grid.drivingDistance(here, open[k]->road) / player.speed +
                          (open[k]->airborne ? player.perAirborne : 0.0);
      if (cost < bestCost) bestCost = cost, best = k;
    }
    const Checkpoint& next = *open[best];
    r.metres += grid.drivingDistance(here, next.road);
    r.seconds += bestCost + player.perCheckpoint;
    if (next.airborne) ++r.airborne;
    here = next.road;
    open.erase(open.begin() + static_cast<std::ptrdiff_t>(best));
    ++collected;
  }
  // Running out of counted checkpoints before the target fails the level, even one without a
  // clock.
  r.completable = collected == rule.target && (r.limit == 0 || r.seconds <= r.limit);
  return r;
}

}  // namespace tw::citygen
