#pragma once
// The steps the in-level buttons of both modes are made of: freezing and resuming the run,
// leaving it for another scene, the repair alert, the settings and gear panels, the four
// driving-aid buttons and the reach to the chosen tank's weapons and to the ad manager.
// InLevelMode's handlers are built from them, and the modes' own code (a level's start, the fuel
// alert, the select screen) uses the same steps, so the freeze rules stay one set of rules
// whichever mode is played.
//
// The freeze rules: the global time scale (0 = frozen), the global listener volume (0 = silent)
// and the kit car controller's `isFlying`, which doubles as the kit's freeze switch.
#include <array>
#include <optional>
#include <string_view>

#include "kits/vehicle/car_controller.h"
#include "runtime/core/world.h"
#include "runtime/ui/texture_name.h"

namespace tw {
class Animation;
class Button;
class UiRawImage;
}  // namespace tw

namespace tw::game {
class CarPlane;
class weapons;
}

namespace tw::game::inlevel {

// ---- The player's tank, found by its tag at each press (any of them may be missing).
CarPlane* playerPlane(World& world);
vehicle::CarController* playerController(World& world);

// ---- A run's start: the four driving-aid keys back to "abs1" 1, "tc0" 1, "rear0" 0, "auto0" 0,
// so the aid buttons always begin in the same state; and the in-level music on unless the
// player switched it off ("soundImage" 1).
void resetDrivingAidKeys(World& world);
void levelMusicOnOff(World& world);

// ---- Time scale, volume, the kit's freeze switch.
void setListenerVolume(World& world, float volume);
// Shows or hides a panel the scene may lack.
void show(const Ref<Object>& panel, bool visible);
// Sets the kit's `isFlying` when the tank and its controller exist.
void freezeKit(World& world);
// Clears it whatever the wings show: the tank drives again.
void thawKit(World& world);
// Clears the kit's `isFlying` only while the plane indicator shows the driving picture: with the
// wings out the kit stays idle, as flight mode wants it.
void unfreezeTest(World& world);
// Pause: kit frozen, time scale 0, `panel` shown, silence.
void pauseRun(World& world, const Ref<Object>& panel);
// Resume: unfreeze test, time scale 1, `panel` hidden, sound back.
void resumeRun(World& world, const Ref<Object>& panel);

// ---- Leaving the run. The camera took the listener at start-up; it goes back to "forSound"
// before every load the run requests, and the volume comes back to full unless the caller keeps
// it (the career's OK leaves the menu's sound to the menu).
void leaveFor(World& world, Object& camera, std::string_view scene, bool restoreVolume = true);

// ---- The tank's own buttons.
void resetTank(World& world);
// RepairCAR of the tank's CarDamage2, and a repair request to its car controller.
void repairTank(World& world);
// With a working main propeller, deploys or retracts the wings; with a broken one, freezes the
// run on `repairAlert` instead (the wings cannot open until a repair).
void planeButton(World& world, const Ref<Object>& repairAlert);
// The alert's OK: resumes without repairing.
void repairAlertOk(World& world, const Ref<Object>& repairAlert);

// ---- The settings and gear panels: one open at a time. While one is open its opener's three
// neighbours (pause, gas, brake) and the other panel's opener are not interactable.
struct PanelToggle {
  Ref<Object>& panel;
  Ref<Object>& otherPanel;
  Ref<Animation>& opening;
  bool& closed;  // true while `panel` is closed
  std::array<Ref<Button>*, 4> blocked;
};
template <class Owner>
PanelToggle settingsPanel(Owner& o) {
  return {o.Setting, o.Gearing, o.settingsOpening, o.settingsClosed, {&o.pauseButton, &o.gearButton, &o.gasButton, &o.brakeButton}};
}
template <class Owner>
PanelToggle gearPanel(Owner& o) {
  return {o.Gearing, o.Setting, o.gearOpening, o.gearClosed, {&o.pauseButton, &o.settingsButton, &o.gasButton, &o.brakeButton}};
}
// Hides the other panel, plays click sound 0, then opens or closes `t.panel`.
void togglePanel(World& world, const PanelToggle& t);
// Airborne: the settings and gear buttons disappear (and cannot be pressed); on the ground they
// are back.
void settingGearButtonsForFlight(const Ref<Button>& settings, const Ref<Button>& gears);

// ---- The four driving-aid buttons. Each reads its key, shows the row's icon and writes the
// row's keys; a value not in the table changes nothing and returns nullopt. What the row does
// to the car is the mode's business, so each returns which row it took.
struct AidIcons {
  Ref<UiRawImage>& AbsON;
  Ref<UiRawImage>& TcON;
  Ref<UiRawImage>& Rear;
  Ref<UiRawImage>& Auto;
  const TextureName &abs1, &abs2, &tc1, &tc2, &rear1, &FXF, &Front, &auto1, &none, &offroad;
};
template <class Owner>
AidIcons aidIconsOf(Owner& o) {
  return {o.AbsON, o.TcON, o.Rear, o.Auto, o.abs1, o.abs2, o.tc1, o.tc2, o.rear1, o.FXF, o.Front, o.auto1, o.none, o.offroad};
}
// "abs1" 1 -> icon abs1, key 0, returns true (the first press of a run); 0 -> icon abs2, key 1, false.
std::optional<bool> pressAbs(World& world, const AidIcons& icons);
// "tc0" not 0 -> icon tc1, key 0, true; 0 -> icon tc2, key 1, false.
std::optional<bool> pressTraction(World& world, const AidIcons& icons);
// "rear0" 0 -> FXF, 1 (all wheels); 1 -> Front, 2 (front); 2 -> rear1, 0 (rear).
std::optional<vehicle::DriveType> pressDriveTrain(World& world, const AidIcons& icons);
// "auto0" 0 -> offroad, 1, "rear0" 1 (all wheels); 1 -> none, 2, "rear0" 0 (rear);
// 2 -> auto1, 0, "rear0" 0 (rear). The drive-train icon stays as it is.
std::optional<vehicle::DriveType> pressDriveMode(World& world, const AidIcons& icons);

// ---- The chosen tank's weapons: entry "UserCar" of the chase camera's tank list on `camera`,
// then the `Fire` of its CarPlane. Null when any link is missing or the index is out of range.
weapons* chosenTankWeapons(World& world, Object& camera);
// Its gun on and off, and a missile salvo; nothing when the weapons cannot be reached.
void fireOn(World& world, Object& camera);
void fireOff(World& world, Object& camera);
void missileFire(World& world, Object& camera);

// ---- The ad manager on the persistent object "Add". Calls its handler `operation` (Show_I,
// MoreGamesLink, RateUsLink) when the object, the manager and the handler exist; returns whether
// it did. Reached by name, so a build without the ad manager simply skips the step.
bool callAdManager(World& world, std::string_view operation);

}  // namespace tw::game::inlevel
