/*
 * Turns one seed into a complete city held in memory: it draws a sub-seed for each plan, lays out
 * the city, and plans checkpoints and traffic on the same road grid. Each plan is then serialised
 * to template text beside its relative path. The free checkpoints are planned from the finished
 * layout, so they must follow planCity. A separate function formats the route reports as a console
 * table.
 */
#include "tools/citygen/city_content.h"

#include <cstdio>

#include "tools/citygen/ai_paths_plan.h"
#include "tools/citygen/rng.h"
#include "tools/citygen/scene_writer.h"

namespace tw::citygen {

CityContent generateCity(std::uint64_t seed) {
  CityContent out;
  Rng rng(seed);
  // Declarators initialise left to right, so draw order is part of the result: a draw added ahead
  // of these changes the output for every seed.
  const std::uint64_t citySeed = rng.bits(), checkpointSeed = rng.bits(), trafficSeed = rng.bits();
  const std::uint64_t freeCheckpointSeed = rng.bits();  // drawn last: the others stay as they were
  out.city = planCity(out.shape, citySeed);
  const RoadGrid grid = gridOf(out.shape);
  // With the default 9 road lines this is 4, the centre. planCity derives its start crossing from
  // the same formula, so the two must stay in step.
  const int mid = grid.lineCount() / 2;
  const RoadPos start{false, mid, grid.line(mid)};  // the start crossing, facing +z
  out.checkpoints = planCheckpoints(grid, start, checkpointSeed);
  out.traffic = planTraffic(grid, trafficSeed);
  out.files.push_back({"templates/city.json", formatTemplate(cityTemplate(out.city))});
  out.files.push_back({"templates/checkpoints.json", formatTemplate(checkpointsTemplate(out.checkpoints.levels))});
  out.files.push_back({"templates/ai_paths.json", formatTemplate(aiPathsTemplate(out.traffic))});
  out.freeCheckpoints = planFreeCheckpoints(grid, out.city, out.city.start.position, freeCheckpointSeed);
  out.files.push_back({"templates/free_checkpoints.json", formatTemplate(freeCheckpointsTemplate(out.freeCheckpoints))});
  return out;
}

std::string routeTable(const std::vector<RouteReport>& routes) {
  std::string out = "level target counted other air  route_m  fair_s  limit_s  3star_s 2star_s  ok\n";
  char line[160];
  for (const RouteReport& r : routes) {
    const LevelRule rule = levelRule(r.level);
    const char* sign = slowerIsBetter(rule) ? ">=" : "<=";
    std::snprintf(line, sizeof line, "%5d %6d %7d %5d %3d %8.0f %7.0f %8s  %s%-5d %s%-5d %s\n", r.level, r.target,
                  r.counted, r.distractors, r.airborne, r.metres, r.seconds,
                  r.limit > 0 ? std::to_string(r.limit).c_str() : "up", sign, starSeconds(rule, 3), sign,
                  starSeconds(rule, 2), r.completable ? "yes" : "NO");
    out += line;
  }
  return out;
}

}  // namespace tw::citygen
