/*
 * Turns a checkpoint tag into its position in kCheckpointTags and picks the level rule by that
 * position, so the case labels must change with any reordering of that table.
 */
#include "game/vehicle/checkpoint_colours.h"

#include <algorithm>
#include <initializer_list>

namespace tw::game {
namespace {

bool oneOf(int level, std::initializer_list<int> levels) {
  return std::find(levels.begin(), levels.end(), level) != levels.end();
}

}  // namespace

int checkpointTagIndex(std::string_view tag) {
  for (std::size_t i = 0; i < kCheckpointTags.size(); ++i)
    if (kCheckpointTags[i] == tag) return static_cast<int>(i);
  return -1;
}

bool checkpointCounts(std::string_view tag, int level) {
  switch (checkpointTagIndex(tag)) {
    // Level 12 fails this row, being above 5 and not in the list, while the next row accepts it
    // through its bound of 15.
    case 0: return level <= 5 || oneOf(level, {10, 20, 21, 22, 25, 27, 28});
    case 1: return level <= 15 || oneOf(level, {24, 29, 30});
    case 2: return level <= 13 || oneOf(level, {17, 18, 23});
    case 3: return oneOf(level, {11, 24, 26});
    case 4: return oneOf(level, {14, 29});
    case 5: return oneOf(level, {16, 19, 23, 30});
    default: return false;
  }
}

}  // namespace tw::game
