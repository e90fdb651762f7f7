/*
 * Answers per-level questions from constant tables, keeping no state between calls. A level number
 * selects a rule, and that rule carries the timer mode and star score from which the rating bounds
 * are worked out. Whether a colour counts is decided separately, from a starting run of levels
 * plus a list of later ones, so a change to the table leaves the colour rules untouched.
 */
#include "tools/citygen/level_rules.h"

#include <algorithm>
#include <array>

namespace tw::citygen {
namespace {

struct Row {
  int level, target, timer;
  bool countdown, timeOn;
  int star;
};
constexpr Row kDefaultRow{0, 12, 0, false, false, 250};
// Levels 4 and 9 have no row and so take the default target of 12. The array size must match the
// rows: a larger one would add zeroed rows for level 0.
constexpr std::array<Row, 28> kRows{{
    {1, 5, 0, false, false, 200},    {2, 7, 0, false, false, 300},    {3, 9, 0, false, false, 300},
    {5, 15, 0, false, false, 280},   {6, 5, 0, false, false, 150},    {7, 7, 0, false, false, 180},
    {8, 9, 0, false, false, 180},    {10, 5, 80, true, true, 120},    {11, 5, 130, true, true, 180},
    {12, 5, 100, true, true, 180},   {13, 7, 200, true, true, 400},   {14, 7, 180, true, true, 350},
    {15, 10, 250, true, true, 400},  {16, 9, 220, true, true, 400},   {17, 8, 150, true, true, 400},
    {18, 15, 320, true, true, 500},  {19, 15, 320, true, true, 500},  {20, 20, 280, true, true, 500},
    {21, 25, 310, true, true, 500},  {22, 30, 350, true, true, 500},  {23, 30, 380, true, true, 500},
    {24, 30, 380, true, true, 500},  {25, 40, 400, true, true, 400},  {26, 35, 0, false, true, 500},
    {27, 35, 300, true, true, 500},  {28, 50, 450, true, true, 650},  {29, 35, 400, true, true, 600},
    {30, 40, 450, true, true, 700},
}};

bool upTo(int level, int bound) { return level <= bound; }
template <std::size_t N>
bool oneOf(int level, const int (&list)[N]) {
  return std::find(std::begin(list), std::end(list), level) != std::end(list);
}

}  // namespace

LevelRule levelRule(int level) {
  Row row = kDefaultRow;
  // The scan doesn't stop at a match, so if a level were listed twice the later row would win.
  for (const Row& r : kRows)
    if (r.level == level) row = r;
  return {level, row.target, row.timer, row.countdown, row.timeOn, row.star};
}

// Level 11, for example, counts red (up to 15), green (up to 13) and yellow (listed), but not
// plain.
bool colourCounts(Colour colour, int level) {
  static constexpr int plain[] = {10, 20, 21, 22, 25, 27, 28};
  static constexpr int red[] = {24, 29, 30};
  static constexpr int green[] = {17, 18, 23};
  static constexpr int yellow[] = {11, 24, 26};
  static constexpr int blue[] = {14, 29};
  static constexpr int pink[] = {16, 19, 23, 30};
  switch (colour) {
    case Colour::Plain: return upTo(level, 5) || oneOf(level, plain);
    case Colour::Red: return upTo(level, 15) || oneOf(level, red);
    case Colour::Green: return upTo(level, 13) || oneOf(level, green);
    case Colour::Yellow: return oneOf(level, yellow);
    case Colour::Blue: return oneOf(level, blue);
    case Colour::Pink: return oneOf(level, pink);
  }
  return false;
}

std::string_view checkpointTag(Colour colour) {
  switch (colour) {
    case Colour::Plain: return "CheckPoint";
    case Colour::Red: return "RedCheckPoint";
    case Colour::Green: return "GreenCheckPoint";
    case Colour::Yellow: return "YellowCheckPoint";
    case Colour::Blue: return "BlueCheckPoint";
    case Colour::Pink: return "PinkCheckPoint";
  }
  return "CheckPoint";
}

int starSeconds(const LevelRule& rule, int stars) {
  // The rating compares x with S/2 (three stars) and S/2 + S/4 (two); smaller x is better.
  const int half = rule.starScore / 2, quarter = rule.starScore / 4;
  // For level 10 (start 80, score 120) the bounds are 60 and 90, giving 20 s for three stars and
  // 50 s for two. Level 17 gives 150 - 400 + 200 = -50 for three.
  const int bound = stars >= 3 ? half : half + quarter;
  if (rule.countdown) return rule.timerStart - rule.starScore + bound;  // x = S - (start - elapsed)
  if (rule.timeOn) return rule.starScore - bound;                       // x = S - elapsed
  return bound;                                                         // x = elapsed
}

}  // namespace tw::citygen
