/*
 * Stores the pressed mode and moves the front end on to the loading scene, or back to the tank
 * choice without storing anything.
 */
#include "game/frontend/choose_mode.h"

#include "game/frontend/front_end_screen.h"
#include "game/state/bg_sound.h"
#include "game/state/prefs.h"
#include "game/state/vocabulary.h"
#include "runtime/core/reflection.h"

namespace tw::game {

void ChooseMode::onStart() { startFrontEndScreen(world()); }

void ChooseMode::ModeClick(int Mode) {
  playClickSound(world(), 1);
  // Both keys are written before the scene change, because the loading screen reads kCareerMode as
  // it starts.
  writePref(world(), keys::kCareerMode, Mode);
  writePref(world(), keys::kSelectLevelClick, Mode);
  world().loadScene(scenes::kLoading);
}

void ChooseMode::BackClick() {
  playClickSound(world(), 1);
  world().loadScene(scenes::kChooseTank);
}

void registerChooseModeType(TypeRegistry& types) {
  types.add<ChooseMode>("ChooseMode").handler("ModeClick", &ChooseMode::ModeClick).handler("BackClick", &ChooseMode::BackClick);
}

}  // namespace tw::game
