/*
 * Starts loading the chosen scene and holds back the switch while a routine fills the counter. The
 * bar and text follow that counter, not the real progress of the load. Once the counter is full
 * the routine gives its permission and ends.
 */
#include "game/frontend/loading.h"

#include <charconv>
#include <string>

#include "game/frontend/front_end_screen.h"
#include "game/state/prefs.h"
#include "game/state/vocabulary.h"
#include "runtime/core/reflection.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui/ui_text.h"

namespace tw::game {

std::string percentText(float counter) {
  char buf[32];
  // to_chars writes no terminating zero, so the string is cut at r.ptr.
  const auto r = std::to_chars(buf, buf + sizeof buf, counter);
  return std::string(buf, r.ptr) + "%";
}

void Loading::onStart() {
  World& w = world();
  startFrontEndScreen(w);
  const bool career = readPref(w, keys::kCareerMode) != 0;
  ASY = &w.loadSceneInBackground(career ? scenes::kCareerMode : scenes::kMain);
  // Held back before the first wait, so a load that finishes early cannot take over while the bar
  // is still filling.
  ASY->allowSwitch = false;
  // The bar and the text show the counter from the first frame: the scene's bar is drawn full.
  showCounter();
  startRoutine("StartCounter", StartCounter());
}

void Loading::showCounter() {
  if (UiImage* bar = LevelSCR.get()) bar->setFillAmount(COUNTER / 100.0f);
  if (UiText* t = countertxt.get()) t->setText(percentText(COUNTER));
}

Routine Loading::StartCounter() {
  for (;;) {
    // From 0 it takes 100 steps of 0.01 s, about one second of game time; a scene value of 40
    // would leave 60 steps.
    co_await waitSeconds(kStepSeconds);
    COUNTER += 1.0f;
    showCounter();
    if (COUNTER >= 100.0f) {
      if (ASY) ASY->allowSwitch = true;
      co_return;
    }
  }
}

void registerLoadingType(TypeRegistry& types) {
  types.add<Loading>("Loading")
      .field("LevelSCR", &Loading::LevelSCR)
      .field("COUNTER", &Loading::COUNTER).range(0, 100).unit("%")
      .field("countertxt", &Loading::countertxt);
}

}  // namespace tw::game
