// The career level's own buttons. The freeze and resume rules, the panels, the aid tables and
// the way to the weapons and the ad manager are shared with free roam (in_level_controls); what
// is the career's own is spelled out here: which scene each button leads to, the time scale and
// volume it leaves behind, and what the ABS and traction buttons do to the car.
#include "game/career/career_mode.h"
#include "game/state/bg_sound.h"
#include "game/state/in_level_controls.h"
#include "game/state/prefs.h"
#include "game/state/vocabulary.h"
#include "kits/vehicle/car_controller.h"

namespace tw::game {

// ---------------------------------------------------------------- pause and leaving

void CareerMode::PauseClick() {
  ClickSound(0);
  inlevel::pauseRun(world(), pause);
}

void CareerMode::ResumeClick() {
  ClickSound(0);
  inlevel::resumeRun(world(), pause);
}

// Each way out leaves the time scale and volume the next scene expects; the career start sets
// the time scale to 0 again, the main menu the volume to 1.
void CareerMode::RestartClick() {
  ClickSound(1);
  world().setTimeScale(1.0);
  inlevel::leaveFor(world(), object(), scenes::kCareerMode);  // the level in "ParkingPlace"
  inlevel::setListenerVolume(world(), 1.0f);
}

void CareerMode::CancleClick() {
  ClickSound(1);
  inlevel::leaveFor(world(), object(), scenes::kSplash);
  inlevel::setListenerVolume(world(), 1.0f);
}

void CareerMode::HomeClick() {
  ClickSound(1);
  world().setTimeScale(1.0);
  inlevel::callAdManager(world(), "Show_I");
  // In game time: an interstitial that opens sets the time scale to 0 and so holds the load back
  // until it closes.
  invoke("Late", kHomeDelay);
}

void CareerMode::Late() {
  inlevel::leaveFor(world(), object(), scenes::kSplash);
  inlevel::setListenerVolume(world(), 1.0f);
}

void CareerMode::OkClick() {
  ClickSound(0);
  writePref(world(), keys::kHome, 1);
  world().setTimeScale(1.0);
  inlevel::callAdManager(world(), "Show_I");
  inlevel::leaveFor(world(), object(), scenes::kSplash);
}

// ---------------------------------------------------------------- the tank

void CareerMode::ResetClick() {
  ClickSound(0);
  inlevel::resetTank(world());
}

void CareerMode::RepairClick() {
  ClickSound(0);
  inlevel::repairTank(world());
}

void CareerMode::PlaneClick() {
  ClickSound(0);
  inlevel::planeButton(world(), Repairalert);
}

void CareerMode::RepairOkClick() {
  ClickSound(0);
  inlevel::repairAlertOk(world(), Repairalert);
}

// ---------------------------------------------------------------- panels

void CareerMode::SettingClick() { inlevel::togglePanel(world(), inlevel::settingsPanel(*this)); }

void CareerMode::GearingClick() { inlevel::togglePanel(world(), inlevel::gearPanel(*this)); }

void CareerMode::SettingGearDisable() {
  ClickSound(0);
  inlevel::settingGearButtonsForFlight(setting123, gearing123);
}

// ---------------------------------------------------------------- driving aids

// In a career level ABS and traction act through the brake torque and the top speed; the
// drive-train and drive-mode buttons change only their icons and keys.
void CareerMode::ABSClick() {
  ClickSound(0);
  const std::optional<bool> firstRow = inlevel::pressAbs(world(), inlevel::aidIconsOf(*this));
  if (!firstRow) return;
  if (auto* car = inlevel::playerController(world())) car->brakeTorque = *firstRow ? kAbsBrakeTorque : kPlainBrakeTorque;
}

void CareerMode::TCClick() {
  ClickSound(0);
  const std::optional<bool> firstRow = inlevel::pressTraction(world(), inlevel::aidIconsOf(*this));
  if (!firstRow) return;
  if (auto* car = inlevel::playerController(world())) car->maxspeed = *firstRow ? kTractionTopSpeed : kPlainTopSpeed;
}

void CareerMode::RearClick() {
  ClickSound(0);
  (void)inlevel::pressDriveTrain(world(), inlevel::aidIconsOf(*this));
}

void CareerMode::AutoClick() {
  ClickSound(0);
  (void)inlevel::pressDriveMode(world(), inlevel::aidIconsOf(*this));
}

// ---------------------------------------------------------------- weapons and store links

void CareerMode::fire_On() { inlevel::fireOn(world(), object()); }

void CareerMode::fire_Off() { inlevel::fireOff(world(), object()); }

void CareerMode::Missile_Fire() { inlevel::missileFire(world(), object()); }

void CareerMode::MoreGame() {
  ClickSound(0);
  inlevel::callAdManager(world(), "MoreGamesLink");
}

void CareerMode::RateUS() {
  ClickSound(0);
  inlevel::callAdManager(world(), "RateUsLink");
}

}  // namespace tw::game
