#pragma once
// Turns the planned layout into template documents ({"objects": [ROOT]}) and writes them as text
// with one scene object per line, so a regenerated city diffs object by object.
#include <string>
#include <vector>

#include "tools/citygen/emit_components.h"
#include "tools/citygen/free_checkpoint_plan.h"
#include "tools/citygen/layout.h"

namespace tw::citygen {

OJson cityTemplate(const CityLayout& city);
OJson checkpointsTemplate(const std::vector<LevelCheckpoints>& levels);
OJson aiPathsTemplate(const std::vector<WaypointLoop>& loops);
// The free drive's rings under one root, grouped by the kind of place they are in.
OJson freeCheckpointsTemplate(const std::vector<FreeCheckpoint>& rings);

// Objects with children open a line each; everything else of an object stays on its line.
std::string formatTemplate(const OJson& doc);

// The look of a checkpoint ring of each colour (plain ones are a pale cyan).
V3 checkpointColour(Colour c);

}  // namespace tw::citygen
