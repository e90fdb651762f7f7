#pragma once
// The balance report of an autopilot run: a Markdown table and a CSV (one row per level), a
// chart of stars and of the seconds left at the finish (gnuplot, when it is installed), and a
// top-down map per level with the route driven and flown.
#include <filesystem>
#include <string>
#include <vector>

#include "app/autoplay/career_pilot.h"

namespace tw::app::autoplay {

std::string markdownTable(const std::vector<LevelRun>& runs);
std::string csvTable(const std::vector<LevelRun>& runs);
// Writes report.md, report.csv, level-NN.png, level-NN-trace.csv and, with gnuplot, chart.png into `dir`; returns
// the problems (a file that could not be written, no gnuplot) as lines, empty when none.
std::string writeReport(const std::filesystem::path& dir, const std::vector<LevelRun>& runs, double wallSeconds);
// One level's route, a sample every quarter second (time, place, air, speed, checkpoints so far),
// with the events (checkpoint, reset, take-off, landing, ...) between them.
std::string traceTable(const LevelRun& run);
// A top-down map of the route over the street plan (grey): road yellow, air cyan, counted
// checkpoints white, start green.
bool writeRouteMap(const std::filesystem::path& file, const LevelRun& run, int size = 384);

}  // namespace tw::app::autoplay
