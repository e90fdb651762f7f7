/*
 * Holds the fixed settings of the career levels and hands out one row by level number, as a copy,
 * so a caller can't alter the table.
 */
#include "game/career/level_table.h"

namespace tw::game {
namespace {

constexpr LevelTimer Up = LevelTimer::CountUp;
constexpr LevelTimer Down = LevelTimer::CountDown;

// Indexed by level; level 0 is unused. Levels 4 and 9 carry the default row.
constexpr LevelRow kDefaultRow{12, 0, Up, false, 250};
// Level 10, for example, counts down from 80 s and has star score 120: 60 s left rate 120 - 60 =
// 60, half the star score, which is just enough for three stars.
constexpr LevelRow kRows[31] = {
    kDefaultRow,
    {5, 0, Up, false, 200},    {7, 0, Up, false, 300},     {9, 0, Up, false, 300},     kDefaultRow,
    {15, 0, Up, false, 280},   {5, 0, Up, false, 150},     {7, 0, Up, false, 180},     {9, 0, Up, false, 180},
    kDefaultRow,               {5, 80, Down, true, 120},   {5, 130, Down, true, 180},  {5, 100, Down, true, 180},
    {7, 200, Down, true, 400}, {7, 180, Down, true, 350},  {10, 250, Down, true, 400}, {9, 220, Down, true, 400},
    {8, 150, Down, true, 400}, {15, 320, Down, true, 500}, {15, 320, Down, true, 500}, {20, 280, Down, true, 500},
    {25, 310, Down, true, 500}, {30, 350, Down, true, 500}, {30, 380, Down, true, 500}, {30, 380, Down, true, 500},
    {40, 400, Down, true, 400}, {35, 0, Up, true, 500},    {35, 300, Down, true, 500}, {50, 450, Down, true, 650},
    {35, 400, Down, true, 600}, {40, 450, Down, true, 700},
};

}  // namespace

std::optional<LevelRow> levelRow(int level) {
  // Tested before indexing: the unused row 0 is never handed out, and 30 is the last valid index
  // of the 31 rows.
  if (level < 1 || level > 30) return std::nullopt;
  return kRows[level];
}

}  // namespace tw::game
