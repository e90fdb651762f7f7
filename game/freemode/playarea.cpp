#include "game/freemode/playarea.h"

#include "game/career/career_mode.h"
#include "game/combat/weapons.h"
#include "game/state/bg_sound.h"
#include "game/state/in_level_controls.h"
#include "game/state/listener_handover.h"
#include "game/state/prefs.h"
#include "game/state/vocabulary.h"
#include "game/vehicle/car_plane.h"
#include "kits/vehicle/car_controller.h"
#include "runtime/device/reachability.h"
#include "runtime/ui/button.h"
#include "runtime/ui/ui_text.h"

namespace tw::game {

using vehicle::CarController;
using vehicle::DriveType;

namespace {

void show(const Ref<Object>& o, bool visible) {
  if (Object* p = o.get()) p->setActive(visible);
}
void setInteractable(const Ref<Button>& b, bool on) {
  if (Button* p = b.get()) p->interactable = on;
}
// Clears the kit's freeze switch: the tank drives again.
void thawKit(World& w) {
  if (CarController* car = inlevel::playerController(w)) car->isFlying = false;
}

}  // namespace

// ---------------------------------------------------------------- start-up and fuel

void playarea::onStart() {
  World& w = world();
  if (TimeS <= 0) {
    w.log().warning(object().path() + ": playarea.TimeS must be a positive number of seconds, not " +
                    std::to_string(TimeS) + "; the tank holds " + std::to_string(kDefaultFullTank));
    TimeS = kDefaultFullTank;
  }
  temptime = TimeS;
  inlevel::resetDrivingAidKeys(w);
  set = gear = true;
  show(pause, false);
  show(LowFuelAlert, false);
  show(Repairalert, false);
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

void playarea::DoubleFuel() { askForFuel(2, DfuelB); }
void playarea::ReFuel() { askForFuel(1, RfuelB); }

void playarea::grantFuel(const Ref<Button>& asked, int seconds) {
  World& w = world();
  thawKit(w);
  setInteractable(asked, true);
  show(LowFuelAlert, false);
  inlevel::setListenerVolume(w, 1.0f);
  w.setTimeScale(1.0);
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

void playarea::DFuel() { grantFuel(DfuelB, 2 * temptime); }
void playarea::RFuel() { grantFuel(RfuelB, temptime); }

// ---------------------------------------------------------------- shared steps

void playarea::ClickSound(int ran) { playClickSound(world(), ran); }

void playarea::VolumeONOFF() { inlevel::levelMusicOnOff(world()); }

// ---------------------------------------------------------------- in-level buttons
// The steps both modes share come from inlevel; what free roam does differently is written out
// here: restart and cancel load "Main", OK brings the sound back, repair also asks the kit to
// restore its damage model, the aid buttons switch the kit's own ABS, traction control and drive
// type, and the gun buttons write FireC themselves.

void playarea::PauseClick() {
  ClickSound(0);
  inlevel::pauseRun(world(), pause);
}

void playarea::ResumeClick() {
  ClickSound(0);
  inlevel::resumeRun(world(), pause);
}

void playarea::RestartClick() {
  ClickSound(1);
  world().setTimeScale(1.0);
  inlevel::leaveFor(world(), object(), scenes::kMain);
  inlevel::setListenerVolume(world(), 1.0f);
}

void playarea::CancleClick() {
  ClickSound(1);
  inlevel::leaveFor(world(), object(), scenes::kMain);  // the time scale is left as it is
  inlevel::setListenerVolume(world(), 1.0f);
}

void playarea::HomeClick() {
  ClickSound(1);
  world().setTimeScale(1.0);
  inlevel::callAdManager(world(), "Show_I");
  // Game time: an interstitial that opens holds the time scale at 0, and so holds this back.
  invoke("Late", 0.5);
}

void playarea::Late() {
  inlevel::leaveFor(world(), object(), scenes::kSplash);
  inlevel::setListenerVolume(world(), 1.0f);
}

void playarea::OkClick() {
  ClickSound(0);
  writePref(world(), keys::kHome, 1);
  world().setTimeScale(1.0);
  inlevel::callAdManager(world(), "Show_I");
  inlevel::leaveFor(world(), object(), scenes::kSplash);
  inlevel::setListenerVolume(world(), 1.0f);
}

void playarea::ResetClick() {
  ClickSound(0);
  inlevel::resetTank(world());
}

void playarea::RepairClick() {
  ClickSound(0);
  inlevel::repairTank(world());
}

void playarea::PlaneClick() {
  ClickSound(0);
  inlevel::planeButton(world(), Repairalert);
}

void playarea::RepairOkClick() {
  ClickSound(0);
  inlevel::repairAlertOk(world(), Repairalert);
}

void playarea::SettingClick() { inlevel::togglePanel(world(), inlevel::settingsPanel(*this)); }
void playarea::GearingClick() { inlevel::togglePanel(world(), inlevel::gearPanel(*this)); }

void playarea::SettingGearDisable() {
  ClickSound(0);
  inlevel::settingGearButtonsForFlight(setting123, gearing123);
}

void playarea::ABSClick() {
  ClickSound(0);
  if (const std::optional<bool> on = inlevel::pressAbs(world(), inlevel::aidIconsOf(*this)))
    if (CarController* car = inlevel::playerController(world())) car->ABS = *on;
}

void playarea::TCClick() {
  ClickSound(0);
  if (const std::optional<bool> on = inlevel::pressTraction(world(), inlevel::aidIconsOf(*this)))
    if (CarController* car = inlevel::playerController(world())) car->TCS = *on;
}

void playarea::RearClick() {
  ClickSound(0);
  if (const std::optional<DriveType> drive = inlevel::pressDriveTrain(world(), inlevel::aidIconsOf(*this)))
    if (CarController* car = inlevel::playerController(world())) car->driveType = *drive;
}

void playarea::AutoClick() {
  ClickSound(0);
  if (const std::optional<DriveType> drive = inlevel::pressDriveMode(world(), inlevel::aidIconsOf(*this)))
    if (CarController* car = inlevel::playerController(world())) car->driveType = *drive;
}

void playarea::fire_On() {
  if (auto* gun = dynamic_cast<weapons*>(inlevel::chosenTankWeapons(world(), object()))) gun->FireC = true;
}

void playarea::fire_Off() {
  if (auto* gun = dynamic_cast<weapons*>(inlevel::chosenTankWeapons(world(), object()))) gun->FireC = false;
}

void playarea::Missile_Fire() { inlevel::missileFire(world(), object()); }

void playarea::MoreGame() {
  ClickSound(0);
  inlevel::callAdManager(world(), "MoreGamesLink");
}

void playarea::RateUS() {
  ClickSound(0);
  inlevel::callAdManager(world(), "RateUsLink");
}

}  // namespace tw::game
