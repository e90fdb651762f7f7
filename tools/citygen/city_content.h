#pragma once
// Everything the generator produces for one seed: the plans, the route checks and the text of
// the three template files. Pure: no files, no clock.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/citygen/checkpoint_plan.h"
#include "tools/citygen/city_plan.h"
#include "tools/citygen/free_checkpoint_plan.h"

namespace tw::citygen {

inline constexpr std::uint64_t kDefaultSeed = 20250611;

struct GeneratedFile {
  std::string relativePath;  // under the content directory
  std::string text;
};

struct CityContent {
  CityShape shape;
  CityLayout city;
  CheckpointPlan checkpoints;
  std::vector<WaypointLoop> traffic;
  std::vector<FreeCheckpoint> freeCheckpoints;  // the free drive's rings (scene "Main")
  std::vector<GeneratedFile> files;
};

CityContent generateCity(std::uint64_t seed);
// The route table, one line per level, for the console.
std::string routeTable(const std::vector<RouteReport>& routes);

}  // namespace tw::citygen
