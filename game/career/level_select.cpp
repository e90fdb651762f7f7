// The level select screen: locks and best ratings of the 30 levels, the level buttons, and the
// buttons that lead back to it, back to the mode choice, or to a retry of the level just done.
#include <algorithm>

#include "game/career/career_mode.h"
#include "game/modes/in_level_controls.h"
#include "game/state/prefs.h"
#include "game/state/vocabulary.h"
#include "runtime/ui/ui_image.h"

namespace tw::game {

namespace {
// Levels 1 up to "unlockLevel", never past the 30 the screen has (nor past the entries the
// scene gave): an edited or damaged store must not reach past the overlays.
int unlockedOnScreen(World& world, std::size_t entries) {
  const int unlocked = readPref(world, keys::kUnlockLevel);
  return std::clamp(unlocked, 0, std::min(CareerMode::kLevelCount, static_cast<int>(entries)));
}
}  // namespace

void CareerMode::setLockTexture() {
  const int shown = unlockedOnScreen(world(), LockImg.size());
  for (int i = 1; i <= shown; ++i)
    if (UiRawImage* lock = LockImg[static_cast<std::size_t>(i - 1)].get()) lock->object().setActive(false);
}

void CareerMode::setStars() {
  const int shown = unlockedOnScreen(world(), StarImg.size());
  for (int i = 1; i <= shown; ++i) {
    UiRawImage* img = StarImg[static_cast<std::size_t>(i - 1)].get();
    if (!img || StarSetImg.empty()) continue;
    // A rating outside 0..3 is no rating anyone earned: the no-star picture. The stored value
    // stays as it is.
    int r = readPref(world(), keys::starScoreKey(i));
    if (r < 0 || static_cast<std::size_t>(r) >= StarSetImg.size()) r = 0;
    img->texture = StarSetImg[static_cast<std::size_t>(r)];
  }
}

void CareerMode::LevelNumber(int CareerLevelNo) {
  ClickSound(1);
  writePref(world(), keys::kParkingPlace, CareerLevelNo);  // written even for a locked level
  if (readPref(world(), keys::kUnlockLevel) >= CareerLevelNo) Levels();
}

void CareerMode::ChooseLevelClick() {
  ClickSound(1);
  world().setTimeScale(1.0);
  writePref(world(), keys::kSelectLevelClick, 1);
  inlevel::leaveFor(world(), object(), scenes::kCareerMode);
}

void CareerMode::ChooseLevelBack() {
  ClickSound(1);
  inlevel::leaveFor(world(), object(), scenes::kChooseMode);
}

void CareerMode::RetryClick() {
  ClickSound(1);
  const int level = readPref(world(), keys::kParkingPlace);
  if (level == kLevelCount) return;  // the last level did not advance it: restart replays it
  writePref(world(), keys::kParkingPlace, level - 1);  // completion had moved it on by one
  inlevel::leaveFor(world(), object(), scenes::kCareerMode);
}

}  // namespace tw::game
