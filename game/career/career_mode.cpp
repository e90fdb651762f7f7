/*
 * Drives a career level from scene start to time-up. onStart collects the checkpoint groups, then
 * opens either the level select screen or, through Levels, the stored level. Levels copies the
 * table row into the timer, the target and the GameOver component, starts a timer routine and
 * freezes the world behind the target panel; TargetOKClick sets it moving again. TimeS is the
 * shared clock: the routines change it and onFrame displays it.
 */
#include "game/career/career_mode.h"

#include "game/career/checkpoint_legend.h"
#include "game/career/game_over.h"
#include "game/career/level_table.h"
#include "game/state/bg_sound.h"
#include "game/modes/in_level_controls.h"
#include "game/state/listener_handover.h"
#include "game/state/prefs.h"
#include "game/state/vocabulary.h"
#include "game/vehicle/car_plane.h"
#include "kits/localization/localization.h"
#include "kits/vehicle/car_controller.h"
#include "runtime/anim/animation.h"
#include "runtime/audio/audio_system.h"
#include "runtime/ui/button.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui/ui_text.h"

namespace tw::game {

using vehicle::CarController;

CareerMode::CareerMode() : InLevelMode({scenes::kCareerMode, scenes::kSplash, /*okRestoresVolume=*/false}) {}

namespace {
using inlevel::show;
void setText(const Ref<UiText>& t, std::string s) {
  if (UiText* u = t.get()) u->setText(std::move(s));
}
}  // namespace

// The panel is whatever object holds the Timer text. The result is null when Timer is unset or has
// no parent, so callers check it.
Object* CareerMode::timerPanel() const {
  UiText* t = Timer.get();
  return t ? t->object().parent() : nullptr;
}

// ---------------------------------------------------------------- start-up

void CareerMode::onStart() {
  World& w = world();
  // Runs once per set of preferences: it unlocks level 1 and stores a non-zero mark, so later
  // starts leave the player's progress alone.
  if (readPref(w, keys::kCareerFirstRun) == 0) {
    writePref(w, keys::kUnlockLevel, 1);
    writePref(w, keys::kCareerFirstRun, 100);
  }
  inlevel::resetDrivingAidKeys(w);
  settingsClosed = gearClosed = true;
  show(pause, false);
  show(TimesUpCanvas, false);
  show(TargetCanvas, false);
  show(repairAlert, false);
  VolumeONOFF();
  // Must come before Levels, which picks its group out of the LevelCP list built here.
  CheckPoints();
  takeListener();
  // The request for the select screen works once. It is reset to 0 below, so the next start of the
  // scene goes straight to the stored level unless the key is set again.
  if (readPref(w, keys::kSelectLevelClick) == 1) {
    setLockTexture();
    setStars();
    show(PlayAreaCanvas, false);
    show(ChooseLevelCanvas, true);
    w.setTimeScale(0.0);
    writePref(w, keys::kSelectLevelClick, 0);
    return;
  }
  Levels();
  show(PlayAreaCanvas, true);
  show(ChooseLevelCanvas, false);
}

void CareerMode::takeListener() { moveListener(world(), world().find(names::kForSound), &object()); }

// Builds LevelCP so that index n - 1 holds the group of level n. One walk looks for the next
// expected number only, so groups must be met in ascending order without gaps: if number 3 is met
// before number 2, it is passed over and the list ends at 2.
void CareerMode::CheckPoints() {
  // Starting from an empty list lets the method run again without duplicates.
  LevelCP.clear();
  Object* root = LevelCheckPoints.get();
  if (!root) return;
  int expected = 1;
  auto consider = [&](Object& o) {
    if (o.name() == std::string(names::kLevelPrefix) + std::to_string(expected)) {
      LevelCP.emplace_back(&o);
      ++expected;
    }
  };
  consider(*root);
  root->forEachDescendant(consider);
  // Every group is switched off; FindCheckPoints turns on the one being played.
  for (const auto& g : LevelCP)
    if (Object* o = g.get()) o->setActive(false);
}

void CareerMode::Levels() {
  World& w = world();
  // Hidden first, and shown again by the timer routines, so a level without a table row gets no
  // clock from here.
  if (Object* panel = timerPanel()) panel->setActive(false);
  LevelNo = readPref(w, keys::kParkingPlace);
  show(ChooseLevelCanvas, false);
  show(PlayAreaCanvas, true);
  FindCheckPoints();
  setText(LevelNumberText, twoDigits(LevelNo));
  // A number the table does not know starts no timer and leaves TimeS, TargetCP and the scoring
  // values as they were.
  if (std::optional<LevelRow> row = levelRow(LevelNo)) {
    TimeS = row->timerStart;
    TargetCP = row->targetCheckpoints;
    if (row->timer == LevelTimer::CountUp)
      startRoutine("gotimer1", gotimer1());
    else
      startRoutine("gotimer2", gotimer2());
    // The results component sits on the same object and takes its scoring values from the same
    // row.
    if (auto* results = object().getComponent<GameOver>()) {
      results->TimeOn = row->timeOn;
      results->starscore = row->starScore;
    }
  }
  ChangeTargetText();
  show(TargetCanvas, true);
  // The level stays frozen behind the target panel until TargetOKClick sets the scale back to 1.
  w.setTimeScale(0.0);
}

void CareerMode::FindCheckPoints() {
  // A level without a group (a number outside 1..30) shows nothing.
  if (LevelNo >= 1 && static_cast<std::size_t>(LevelNo) <= LevelCP.size())
    if (Object* g = LevelCP[static_cast<std::size_t>(LevelNo - 1)].get()) g->setActive(true);
}

void CareerMode::ChangeTargetText() {
  auto* loc = world().system<loc::Localization>();
  if (!loc) return;
  const std::string_view culture = keys::cultureForLanguage(readPref(world(), keys::kLanguage));
  // The language has to be set before the sentence is looked up. A stored language without a
  // culture keeps the current one.
  if (!culture.empty()) loc->changeLanguage(culture);
  // The key uses the plain number, such as "Level7", not the two-digit form shown in the HUD.
  setText(TargetSentenceText, loc->text("Level" + std::to_string(LevelNo)));
}

void CareerMode::TargetOKClick() {
  ClickSound(0);
  show(TargetCanvas, false);
  setText(CheckPointText, twoDigits(CurrentCheckPoint) + "/" + twoDigits(TargetCP));
  world().setTimeScale(1.0);
  if (CarController* car = inlevel::playerController(world())) {
    car->setEnabled(true);
    // Clears the flag that timesUp sets when the clock runs out.
    car->isFlying = false;
  }
}

// ---------------------------------------------------------------- timers

Routine CareerMode::gotimer1() {
  if (Object* panel = timerPanel()) panel->setActive(true);
  for (;;) {
    co_await waitSeconds(1.0);
    // Once the run has ended in water the routine keeps waiting but stops counting, so TimeS holds
    // its last value.
    if (runEndedInWater(world())) continue;
    ++TimeS;
  }
}

Routine CareerMode::gotimer2() {
  if (Object* panel = timerPanel()) panel->setActive(true);
  for (;;) {
    co_await waitSeconds(1.0);
    if (runEndedInWater(world())) continue;  // the run is over: no times-up over its panel
    --TimeS;
    // The step down comes before the test: a start of 3 gives 2, 1, 0 and fires on the third tick.
    // A start of 0 would go to -1 and miss it, so a countdown row needs at least 1.
    if (TimeS == 0) timesUp();  // exactly 0, so it fires once
  }
}

// Ends the run on the clock: it stops time, flags the car, opens the panel and silences the sound.
void CareerMode::timesUp() {
  World& w = world();
  w.setTimeScale(0.0);
  if (Object* tank = w.findWithTag(tags::kPlayerCar))
    if (auto* car = tank->getComponent<CarController>()) car->isFlying = true;
  show(TimesUpCanvas, true);
  if (BGSound* s = findSoundManager(w)) s->PlayAreaStop();
  // Stopping the music leaves other sounds playing, so the listener is muted too.
  if (auto* audio = w.system<AudioSystem>()) audio->setListenerVolume(0.0f);
}

void CareerMode::onFrame() {
  // While the timer panel itself is active, whatever its parents.
  Object* panel = timerPanel();
  // Nothing is formatted while the panel is off or missing.
  if (panel && panel->activeSelf()) setText(Timer, formatClock(TimeS));
}

// ---------------------------------------------------------------- registration

void registerCareerTypes(TypeRegistry& types) {
  // Naming InLevelMode as the base ties the career type to the shared in-level class.
  auto career = types.add<CareerMode, InLevelMode>("CareerMode");
  registerInLevelFields(
      career,
      [](auto& t) { t.field("ChooseLevelCanvas", &CareerMode::ChooseLevelCanvas).field("TimesUpCanvas", &CareerMode::TimesUpCanvas); },
      [](auto& t) { t.field("PlayAreaCanvas", &CareerMode::PlayAreaCanvas).field("TargetCanvas", &CareerMode::TargetCanvas); },
      [](auto& t) {
        // The range of LevelNo begins at 0 because that is its value before a level is chosen.
        t.field("CheckPointText", &CareerMode::CheckPointText)
            .field("TargetSentenceText", &CareerMode::TargetSentenceText)
            .field("LevelNumberText", &CareerMode::LevelNumberText)
            .field("LevelNo", &CareerMode::LevelNo).range(0, CareerMode::kLevelCount)
            .field("StarImg", &CareerMode::StarImg)
            .field("StarSetImg", &CareerMode::StarSetImg)
            .field("LockImg", &CareerMode::LockImg)
            .field("LevelCheckPoints", &CareerMode::LevelCheckPoints)
            .field("LevelCP", &CareerMode::LevelCP)
            .field("CurrentCheckPoint", &CareerMode::CurrentCheckPoint).range(0, CareerMode::kMaxCheckpoints)
            .field("TargetCP", &CareerMode::TargetCP).range(0, CareerMode::kMaxCheckpoints);
      });
  career.handler("CheckPoints", &CareerMode::CheckPoints)
      .handler("Levels", &CareerMode::Levels)
      .handler("FindCheckPoints", &CareerMode::FindCheckPoints)
      .handler("ChangeTargetText", &CareerMode::ChangeTargetText)
      .handler("TargetOKClick", &CareerMode::TargetOKClick)
      .handler("setLockTexture", &CareerMode::setLockTexture)
      .handler("setStars", &CareerMode::setStars)
      .handler("LevelNumber", &CareerMode::LevelNumber)
      .handler("ChooseLevelClick", &CareerMode::ChooseLevelClick)
      .handler("ChooseLevelBack", &CareerMode::ChooseLevelBack)
      .handler("RetryClick", &CareerMode::RetryClick);
  // The legend and the results component are registered here too, so one call covers the career
  // scene's three types.
  registerCheckpointLegend(types);
  registerGameOver(types);
}

}  // namespace tw::game
