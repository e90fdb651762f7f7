#include "game/freemode/playarea.h"

#include "game/modes/in_level_controls.h"
#include "game/state/listener_handover.h"
#include "game/state/prefs.h"
#include "game/state/vocabulary.h"
#include "game/vehicle/car_plane.h"
#include "kits/vehicle/car_controller.h"
#include "runtime/anim/animation.h"
#include "runtime/device/reachability.h"
#include "runtime/ui/button.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui/ui_text.h"

namespace tw::game {

using vehicle::CarController;
using vehicle::DriveType;

namespace {

using inlevel::show;
using inlevel::thawKit;
void setInteractable(const Ref<Button>& b, bool on) {
  if (Button* p = b.get()) p->interactable = on;
}
bool shownNow(const Ref<Object>& o) {
  const Object* p = o.get();
  return p && p->activeSelf();
}

}  // namespace

playarea::playarea() : InLevelMode({scenes::kMain, scenes::kMain, /*okRestoresVolume=*/true}) { TimeS = kDefaultFullTank; }

// ---------------------------------------------------------------- start-up and fuel

void playarea::onStart() {
  World& w = world();
  if (TimeS <= 0) {
    w.log().warning(object().path() + ": playarea.TimeS must be a positive number of seconds, not " +
                    std::to_string(TimeS) + "; the tank holds " + std::to_string(kDefaultFullTank));
    TimeS = kDefaultFullTank;
  }
  fullTank = TimeS;
  inlevel::resetDrivingAidKeys(w);
  settingsClosed = gearClosed = true;
  show(pause, false);
  show(LowFuelAlert, false);
  show(repairAlert, false);
  VolumeONOFF();
  startRoutine("GoTimer", GoTimer());
  show(NoInternetAlert, false);
  moveListener(w, w.find(names::kForSound), &object());
  // Free roam has no target panel to wait for: the tank drives at once.
  thawKit(w);
}

Routine playarea::GoTimer() {
  for (;;) {
    co_await waitSeconds(1.0);  // game time: stands still while the world is frozen
    if (runEndedInWater(world())) continue;  // the run is over: the tank runs dry no more
    --TimeS;
    if (TimeS == 0) {
      outOfFuel();
      co_return;
    }
  }
}

void playarea::outOfFuel() {
  World& w = world();
  stopRoutine("GoTimer");
  inlevel::freezeKit(w);
  show(LowFuelAlert, true);
  inlevel::setListenerVolume(w, 0.0f);
  w.setTimeScale(0.0);
}

void playarea::onAfterFrame() {
  if (UiText* t = Timer.get()) t->setText(formatClock(TimeS));
}

void playarea::askForFuel(int purpose, const Ref<Button>& pressed) {
  World& w = world();
  ClickSound(0);
  if (auto* net = w.service<device::Reachability>(); net && !net->reachable()) {
    show(NoInternetAlert, true);
    return;
  }
  writePref(w, keys::kFuel, purpose);
  inlevel::callAdManager(w, "Show_R");
  setInteractable(pressed, false);
}

void playarea::DoubleFuel() { askForFuel(2, doubleFuelButton); }
void playarea::ReFuel() { askForFuel(1, refuelButton); }

void playarea::grantFuel(const Ref<Button>& asked, int seconds) {
  World& w = world();
  setInteractable(asked, true);
  show(LowFuelAlert, false);
  // The fuel buttons stay usable over the pause panel, the repair alert and the run-failed panel:
  // a reward that comes in under one fills the tank but leaves the world held (and silent) until
  // the player's own RESUME or OK, or for good once the run has ended in the water.
  if (!shownNow(pause) && !shownNow(repairAlert) && !runEndedInWater(w)) {
    thawKit(w);
    inlevel::setListenerVolume(w, 1.0f);
    w.setTimeScale(1.0);
  }
  TimeS = seconds;
  // A reward can arrive while the tank still has fuel (a button pressed before it ran dry); the
  // running count-down goes, so one second of play never costs two seconds of fuel.
  stopRoutine("GoTimer");
  startRoutine("GoTimer", GoTimer());
}

void playarea::NoInternetOkClick() {
  ClickSound(0);
  show(NoInternetAlert, false);
}

void playarea::DFuel() { grantFuel(doubleFuelButton, 2 * fullTank); }
void playarea::RFuel() { grantFuel(refuelButton, fullTank); }

// ---------------------------------------------------------------- driving aids

void playarea::absChosen(bool on) {
  if (CarController* car = inlevel::playerController(world())) car->ABS = on;
}

void playarea::tractionChosen(bool on) {
  if (CarController* car = inlevel::playerController(world())) car->TCS = on;
}

void playarea::driveTypeChosen(DriveType drive) {
  if (CarController* car = inlevel::playerController(world())) car->driveType = drive;
}

// ---------------------------------------------------------------- registration

void registerFreemodeTypes(TypeRegistry& types) {
  auto roam = types.add<playarea, InLevelMode>("playarea");
  registerInLevelFields(
      roam, [](auto&) {},
      [](auto& t) {
        t.field("temptime", &playarea::fullTank).range(0, InLevelMode::kMaxClockSeconds).unit("s")
            .field("LowFuelAlert", &playarea::LowFuelAlert)
            .field("NoInternetAlert", &playarea::NoInternetAlert);
      },
      [](auto& t) { t.field("RfuelB", &playarea::refuelButton).field("DfuelB", &playarea::doubleFuelButton); });
  roam.handler("DoubleFuel", &playarea::DoubleFuel)
      .handler("ReFuel", &playarea::ReFuel)
      .handler("DFuel", &playarea::DFuel)
      .handler("RFuel", &playarea::RFuel)
      .handler("NoInternetOkClick", &playarea::NoInternetOkClick);
}

}  // namespace tw::game
