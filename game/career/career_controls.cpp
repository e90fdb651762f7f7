// What the career's driving-aid buttons do to the car; the rest of its in-level buttons are the
// shared ones of InLevelMode.
#include "game/career/career_mode.h"
#include "game/modes/in_level_controls.h"
#include "kits/vehicle/car_controller.h"

namespace tw::game {

void CareerMode::absChosen(bool on) {
  if (auto* car = inlevel::playerController(world())) car->brakeTorque = on ? kAbsBrakeTorque : kPlainBrakeTorque;
}

void CareerMode::tractionChosen(bool on) {
  if (auto* car = inlevel::playerController(world())) car->maxspeed = on ? kTractionTopSpeed : kPlainTopSpeed;
}

}  // namespace tw::game
