/*
 * Answers the HUD buttons that both level modes share. A press arrives through the handler table
 * at the end, usually plays a click, and passes the world with the panel, icons or scene it
 * concerns to an inlevel helper. Ways out read their target from exits_, which the mode fills at
 * construction, or go to the main menu. Driving-aid presses come back out through the mode's
 * virtual hooks, so what happens to the car stays with the mode.
 */
#include "game/modes/in_level_mode.h"

#include <cstdio>

#include "game/modes/in_level_controls.h"
#include "game/state/bg_sound.h"
#include "game/state/prefs.h"
#include "game/state/vocabulary.h"
#include "game/vehicle/car_plane.h"

namespace tw::game {

// The width of 2 is a minimum: 7 gives "07", while 123 stays "123". Sixteen bytes hold any 32-bit
// int with its sign and terminator, so nothing is cut off.
std::string twoDigits(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

// There is no hours part, so 3725 s reads "62:05". Both halves keep the sign of a negative input
// (-5 would read "00:-5"), so pass zero or more.
std::string formatClock(int seconds) { return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60); }

// In this class the scene-leaving buttons pass 1, except OkClick, and the other buttons that click
// here pass 0.
void InLevelMode::ClickSound(int ran) { playClickSound(world(), ran); }

void InLevelMode::VolumeONOFF() { inlevel::levelMusicOnOff(world()); }

// ---------------------------------------------------------------- pause and leaving

void InLevelMode::PauseClick() {
  // A run that ended in the water stays on its run-failed panel: pausing it and resuming would
  // bring back the sound and the controls the panel took away.
  if (runEndedInWater(world())) return;
  // The click comes after the water check, so a refused press stays silent.
  ClickSound(0);
  inlevel::pauseRun(world(), pause);
}

void InLevelMode::ResumeClick() {
  ClickSound(0);
  inlevel::resumeRun(world(), pause);
}

// Each way out leaves the time scale and volume the next scene expects: the career start sets
// the time scale to 0 again, the main menu the volume to 1. Cancel leaves the time scale as it is.
void InLevelMode::RestartClick() {
  ClickSound(1);
  world().setTimeScale(1.0);
  inlevel::leaveFor(world(), object(), exits_.restartScene);
}

void InLevelMode::CancleClick() {
  ClickSound(1);
  inlevel::leaveFor(world(), object(), exits_.cancelScene);
}

void InLevelMode::HomeClick() {
  ClickSound(1);
  // Must come before the invoke below: its delay counts game time, which does not advance at a
  // time scale of 0.
  world().setTimeScale(1.0);
  inlevel::callAdManager(world(), "Show_I");
  // In game time: an interstitial that opens sets the time scale to 0 and so holds the load back
  // until it closes.
  invoke("Late", kHomeDelay);
}

// HomeClick names this method by the string "Late", so a rename has to reach that call and the
// registration below too.
void InLevelMode::Late() {
  inlevel::leaveFor(world(), object(), scenes::kSplash);
}

// Unlike HomeClick, this asks for the scene change in the same call, without a delay. Whether the
// volume is restored on the way is the mode's choice in exits_.
void InLevelMode::OkClick() {
  ClickSound(0);
  writePref(world(), keys::kHome, 1);
  world().setTimeScale(1.0);
  inlevel::callAdManager(world(), "Show_I");
  inlevel::leaveFor(world(), object(), scenes::kSplash, exits_.okRestoresVolume);
}

// ---------------------------------------------------------------- the tank

void InLevelMode::ResetClick() {
  ClickSound(0);
  inlevel::resetTank(world());
}

void InLevelMode::RepairClick() {
  ClickSound(0);
  inlevel::repairTank(world());
}

// The alert panel goes along so the helper can use it when the wings cannot open; RepairOkClick
// hands over the same panel to answer it.
void InLevelMode::PlaneClick() {
  ClickSound(0);
  inlevel::planeButton(world(), repairAlert);
}

void InLevelMode::RepairOkClick() {
  ClickSound(0);
  inlevel::repairAlertOk(world(), repairAlert);
}

// ---------------------------------------------------------------- panels

void InLevelMode::SettingClick() { inlevel::togglePanel(world(), inlevel::settingsPanel(*this)); }

// Works as SettingClick does: the panel description is built from this component at each press,
// and one toggle routine serves both panels.
void InLevelMode::GearingClick() { inlevel::togglePanel(world(), inlevel::gearPanel(*this)); }

void InLevelMode::SettingGearDisable() {
  ClickSound(0);
  inlevel::settingGearButtonsForFlight(settingsButton, gearButton);
}

// ---------------------------------------------------------------- driving aids

void InLevelMode::ABSClick() {
  ClickSound(0);
  // The condition tests whether the optional holds a value, not the value itself. Switching ABS
  // off returns a held false and still calls absChosen(false); only an empty result skips the
  // hook.
  if (const std::optional<bool> on = inlevel::pressAbs(world(), inlevel::aidIconsOf(*this))) absChosen(*on);
}

void InLevelMode::TCClick() {
  ClickSound(0);
  if (const std::optional<bool> on = inlevel::pressTraction(world(), inlevel::aidIconsOf(*this))) tractionChosen(*on);
}

void InLevelMode::RearClick() {
  ClickSound(0);
  if (const std::optional<vehicle::DriveType> drive = inlevel::pressDriveTrain(world(), inlevel::aidIconsOf(*this)))
    driveTypeChosen(*drive);
}

// Ends in the same hook as RearClick, so the mode receives a drive type without learning which of
// the two buttons chose it.
void InLevelMode::AutoClick() {
  ClickSound(0);
  if (const std::optional<vehicle::DriveType> drive = inlevel::pressDriveMode(world(), inlevel::aidIconsOf(*this)))
    driveTypeChosen(*drive);
}

// ---------------------------------------------------------------- weapons and store links

void InLevelMode::fire_On() { inlevel::fireOn(world(), object()); }

void InLevelMode::fire_Off() { inlevel::fireOff(world(), object()); }

void InLevelMode::Missile_Fire() { inlevel::missileFire(world(), object()); }

void InLevelMode::MoreGame() {
  ClickSound(0);
  inlevel::callAdManager(world(), "MoreGamesLink");
}

void InLevelMode::RateUS() {
  ClickSound(0);
  inlevel::callAdManager(world(), "RateUsLink");
}

// ---------------------------------------------------------------- registration

void registerModesTypes(TypeRegistry& types) {
  // Handlers are known by these strings, so spellings such as "CancleClick" must stay even if a
  // method is renamed.
  types.add<InLevelMode>("InLevelMode")
      .handler("VolumeONOFF", &InLevelMode::VolumeONOFF)
      .handler("ClickSound", &InLevelMode::ClickSound)
      .handler("PauseClick", &InLevelMode::PauseClick)
      .handler("ResumeClick", &InLevelMode::ResumeClick)
      .handler("RestartClick", &InLevelMode::RestartClick)
      .handler("CancleClick", &InLevelMode::CancleClick)
      .handler("HomeClick", &InLevelMode::HomeClick)
      .handler("Late", &InLevelMode::Late)
      .handler("OkClick", &InLevelMode::OkClick)
      .handler("ResetClick", &InLevelMode::ResetClick)
      .handler("RepairClick", &InLevelMode::RepairClick)
      .handler("PlaneClick", &InLevelMode::PlaneClick)
      .handler("RepairOkClick", &InLevelMode::RepairOkClick)
      .handler("SettingClick", &InLevelMode::SettingClick)
      .handler("GearingClick", &InLevelMode::GearingClick)
      .handler("SettingGearDisable", &InLevelMode::SettingGearDisable)
      .handler("ABSClick", &InLevelMode::ABSClick)
      .handler("TCClick", &InLevelMode::TCClick)
      .handler("RearClick", &InLevelMode::RearClick)
      .handler("AutoClick", &InLevelMode::AutoClick)
      .handler("fire_On", &InLevelMode::fire_On)
      .handler("fire_Off", &InLevelMode::fire_Off)
      .handler("Missile_Fire", &InLevelMode::Missile_Fire)
      .handler("MoreGame", &InLevelMode::MoreGame)
      .handler("RateUS", &InLevelMode::RateUS);
}

}  // namespace tw::game
