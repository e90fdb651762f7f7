#pragma once
// Plays the free mode as a player would: drives the streets from ring to ring until the fuel
// runs out, then presses the refuel button, watches the rewarded video to its close button and
// checks that the tank is full again and the clock runs.
#include <string>

#include "app/game_app.h"

namespace tw::app::autoplay {

struct FreeRun {
  int fullTank = 0;          // seconds of fuel the scene gives
  double drySeconds = 0;     // game time until the fuel ran out (0: it never did)
  double metres = 0;         // driven on the fuel
  int rings = 0;             // rings collected on the way
  int resets = 0;
  int fuelAfterRefuel = -1;  // seconds right after the video closed
  bool clockRunsAgain = false;
  std::string problem;       // empty when every step worked
};

FreeRun playFreeMode(GameApp& app);
std::string freeReport(const FreeRun& run, double wallSeconds);

}  // namespace tw::app::autoplay
