#pragma once
// `treadwing --autoplay career|free`: the autopilot plays headless on the virtual clock and
// writes its report.
#include <filesystem>
#include <string>

#include "app/game_app.h"

namespace tw::app::autoplay {

struct AutoplayOptions {
  int firstLevel = 1, lastLevel = 30;
  int jobs = 0;  // levels played at once, each in a world of its own; 0: one per core
  std::filesystem::path reportDir = "autoplay-report";
};

// "A-B" or "N" within 1..30; returns an error or "".
std::string parseLevels(const std::string& text, AutoplayOptions& out);
// Plays the levels, one fresh run each (`jobs` of them at once, on threads of their own; the
// report does not depend on how many), with a progress bar on stderr; returns the exit code
// (0 when every level was completed, 1 otherwise, 2 when the report could not be written).
int runCareer(const AutoplayOptions& options, RunOptions base);
// Drives the free mode until the fuel is out and refuels by a rewarded video; writes free.md
// into the report directory; returns 0 when the refuel worked, 1 when a step failed, 2 when
// the report could not be written.
int runFree(const AutoplayOptions& options, RunOptions base);

}  // namespace tw::app::autoplay
