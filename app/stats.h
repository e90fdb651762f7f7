#pragma once
// The live counts of a run: what the `stats` command answers, what `--stats` prints at exit and
// what the soak run compares with its baseline after every unload.
#include <nlohmann/json.hpp>

#include "app/console/console.h"
#include "runtime/core/world.h"

namespace tw::app {

// objects, components, routines, delayed calls, templates, rigid bodies, navigation agents,
// audio sources, UI elements, GL objects, pending log lines and resident memory (bytes).
nlohmann::ordered_json liveStats(World& world);

// Components by type name, for telling which kind a changed count is made of.
nlohmann::ordered_json componentsByType(World& world);

void addStatsCommands(console::Console& console);

}  // namespace tw::app
