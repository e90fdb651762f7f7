/*
 * Shows one tank model at a time and keeps the stored choice equal to the index stepped to. The
 * start and every completed step write kUserCar, so NextClick has nothing left to save. Left and
 * right share one routine that differs only in its sign.
 */
#include "game/frontend/choose_tank.h"

#include <algorithm>

#include "game/frontend/front_end_screen.h"
#include "game/state/bg_sound.h"
#include "game/state/prefs.h"
#include "game/state/vocabulary.h"
#include "runtime/core/reflection.h"

namespace tw::game {

// Goes through the whole list, so models the scene left active are hidden as well; empty
// references are skipped.
void ChooseTank::showOnly(int index) {
  for (std::size_t i = 0; i < Tanks.size(); ++i)
    if (Object* t = Tanks[i].get()) t->setActive(static_cast<int>(i) == index);
}

void ChooseTank::onStart() {
  startFrontEndScreen(world());
  showOnly(0);
  writePref(world(), keys::kUserCar, CurrentTank);
}

void ChooseTank::onFrame() {
  // The stand turns about its own vertical axis, at its own place.
  if (Object* stand = RotateTank.get())
    stand->transform().rotate(math::kUp, kStandDegreesPerSecond * time().frameTime, Space::World);
}

void ChooseTank::step(int by) {
  playClickSound(world(), 0);
  const int count = static_cast<int>(Tanks.size());
  if (count == 0) return;  // a scene without models: nothing to step through
  // CurrentTank is a scene field and may lie outside the list, so the index of the model to hide
  // is clamped.
  if (Object* t = Tanks[static_cast<std::size_t>(std::clamp(CurrentTank, 0, count - 1))].get()) t->setActive(false);
  CurrentTank += by;
  // Wraps at both ends: with 3 tanks, left from 0 gives -1 and becomes 2, right from 2 gives 3 and
  // becomes 0. After this the index is within the list.
  if (CurrentTank < 0) CurrentTank = count - 1;
  if (CurrentTank >= count) CurrentTank = 0;
  if (Object* t = Tanks[static_cast<std::size_t>(CurrentTank)].get()) t->setActive(true);
  writePref(world(), keys::kUserCar, CurrentTank);
}

void ChooseTank::LeftClick() { step(-1); }
void ChooseTank::RightClick() { step(+1); }

void ChooseTank::BackClick() {
  playClickSound(world(), 1);
  world().loadScene(scenes::kSplash);
}

void ChooseTank::NextClick() {
  playClickSound(world(), 1);
  world().loadScene(scenes::kChooseMode);
}

void registerChooseTankType(TypeRegistry& types) {
  types.add<ChooseTank>("ChooseTank")
      .field("RotateTank", &ChooseTank::RotateTank)
      .field("Tanks", &ChooseTank::Tanks)
      .field("CurrentTank", &ChooseTank::CurrentTank)
      .handler("LeftClick", &ChooseTank::LeftClick)
      .handler("RightClick", &ChooseTank::RightClick)
      .handler("BackClick", &ChooseTank::BackClick)
      .handler("NextClick", &ChooseTank::NextClick);
}

}  // namespace tw::game
