#pragma once
// The 30 career levels: checkpoints to collect, the timer's start value and routine, whether
// the rating treats the timer as time left, and the star score.
#include <optional>

namespace tw::game {

enum class LevelTimer { CountUp, CountDown };  // the routines "gotimer1" and "gotimer2"

struct LevelRow {
  int targetCheckpoints;
  int timerStart;  // seconds
  LevelTimer timer;
  bool timeOn;     // the rating uses starscore minus the timer value
  int starScore;
};

// The row of a level 1..30 (levels without a row of their own take the default row);
// nothing for a number outside 1..30.
std::optional<LevelRow> levelRow(int level);

}  // namespace tw::game
