#pragma once
// What each career level asks for, as the game's level table and colour rules define it: the
// generator must place enough counted checkpoints and keep every route within the clock.
#include <string_view>

#include "tools/citygen/layout.h"

namespace tw::citygen {

inline constexpr int kLevelCount = 30;

struct LevelRule {
  int level = 0;
  int target = 0;        // counted checkpoints that end the level
  int timerStart = 0;    // seconds; 0 for levels that count up
  bool countdown = false;
  bool timeOn = false;   // the rating treats the timer as time left
  int starScore = 0;
};

// The row for levels 1 to 30 (levels without a row of their own get the default row).
LevelRule levelRule(int level);
// Whether a checkpoint of `colour` counts in `level`.
bool colourCounts(Colour colour, int level);
// The scene tag of a checkpoint colour.
std::string_view checkpointTag(Colour colour);

// Elapsed seconds within which a finished run still earns `stars` (3 or 2); negative when
// impossible. For a count-up level whose rating treats the timer as time left, slower is better
// and the value is the least elapsed time instead (see `slowerIsBetter`).
int starSeconds(const LevelRule& rule, int stars);
inline bool slowerIsBetter(const LevelRule& rule) { return !rule.countdown && rule.timeOn; }

}  // namespace tw::citygen
