/*
 * Turns the held state of a button and two keys into single calls on the mode controller or,
 * failing that, on the player's weapons. onFrame compares this frame's state with the last one and
 * acts on changes only.
 */
#include "game/combat/fire_controls.h"

#include "game/combat/player_tank.h"
#include "game/combat/weapons.h"
#include "runtime/core/reflection.h"
#include "runtime/input/input_state.h"

namespace tw::game {

void FireControls::forward(const char* controllerHandler, const char* weaponsHandler) {
  if (Object* o = Controller.get())
    for (const auto& c : o->components())
      if (c->isActiveAndEnabled() && c->type().handler(controllerHandler)) {
        world().callHandler(*c, controllerHandler);
        // Stops at the first component that has the handler, so one press is not answered twice.
        return;
      }
  if (weapons* w = playerWeapons(world())) world().callHandler(*w, weaponsHandler);
}

void FireControls::onFrame() {
  const InputState* input = world().service<InputState>();
  const Button* button = FireButton.get();
  const bool held = (button && button->held()) || (input && input->action(kFireAction));
  // Button and key count as one control: moving from one to the other without a gap sends no
  // fire_Off.
  if (held != gunHeld_) {
    gunHeld_ = held;
    forward(held ? "fire_On" : "fire_Off", held ? "Fire_On" : "Fire_OFF");
  }
  const bool missileKey = input && input->action(kMissileAction);
  // Fires on the press alone; a key held for 60 frames gives one call.
  if (missileKey && !missileKeyHeld_) Missile_Fire();
  missileKeyHeld_ = missileKey;
}

void FireControls::Missile_Fire() { forward("Missile_Fire", "Missile_Fire"); }

void registerFireControlsType(TypeRegistry& types) {
  types.add<FireControls>("FireControls")
      .field("FireButton", &FireControls::FireButton)
      .field("Controller", &FireControls::Controller)
      .handler("Missile_Fire", &FireControls::Missile_Fire);
}

}  // namespace tw::game
