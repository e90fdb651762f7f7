#pragma once
// Plays one career level as a player would: the target panel's OK by a click, then the keys
// (gas, brake, steering) and the HUD's reset and plane buttons, nothing else. It reads the world
// (where the tank and the checkpoints are, the navigation mesh) but writes no field.
#include <string>
#include <vector>

#include "app/game_app.h"

namespace tw::app::autoplay {

struct RoutePoint {
  Vec3 position;
  bool air = false;
  float time = 0;   // seconds into the level
  float speed = 0;  // m/s
  int collected = 0;  // checkpoints counted so far
};

// Something that happened on the way: where the time of a slow level went.
struct TraceEvent {
  float time = 0;
  Vec3 at{0.0f};
  std::string what;  // "checkpoint", "reset", "take-off", "landing", "repair", "unpin", "back away"
};

struct LevelRun {
  int level = 0;
  std::string result;  // "completed", "times up", "water", "stuck"
  double timeUsed = 0;
  int timeLimit = 0;   // seconds on a countdown level, 0 where the clock counts up
  int stars = 0;
  int checkpoints = 0, target = 0;
  double roadMetres = 0, airMetres = 0;
  int resets = 0;
  int repairs = 0;  // repair alerts answered (a propeller broken in flight)
  int salvoes = 0;  // missile salvoes the tank fired
  int hits = 0;     // missiles that hit an AI vehicle and sent it home (each leaves a wreck)
  std::vector<RoutePoint> route;
  std::vector<Vec3> checkpointsAt;  // the counted checkpoints at the start
  // The city's street plan, drawn under the route on the map: road centre lines, and the width.
  std::vector<std::pair<Vec2, Vec2>> streets;
  float streetWidth = 0;
  std::string why;  // what ended a run that did not complete, in a few words
  std::vector<TraceEvent> events;

  bool countdown() const { return timeLimit > 0; }
  // Whether the run has a margin: a count-down level completed. A run that ended stuck or in a
  // pond with time on the clock is no measure of how tight the level is.
  bool hasMargin() const { return countdown() && result == "completed"; }
  // Seconds left on the clock at the finish (limit - time used); 0 without a margin.
  double margin() const { return hasMargin() ? timeLimit - timeUsed : 0.0; }
  // Completed with less than a tenth of the limit left: a level a designer may want to ease.
  bool tight() const { return hasMargin() && margin() < 0.1 * timeLimit; }
};

// Loads the career scene on `level` in `app` (memory preferences) and plays it to its end.
LevelRun playCareerLevel(GameApp& app, int level);

}  // namespace tw::app::autoplay
