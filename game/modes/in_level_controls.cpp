/*
 * Implements the in-level buttons as free functions that keep no state of their own. The state
 * lives in the preferences store, the world's time scale, the audio listener, the car controller's
 * isFlying flag and the caller's fields, reached through references. Most functions look up the
 * object they act on at each call and skip a step whose object is missing. Pausing and the repair
 * alert set the same freeze state, and their counterparts undo it through unfreezeTest, which
 * decides whether the car may drive again.
 */
#include "game/modes/in_level_controls.h"

#include "game/combat/weapons.h"
#include "game/state/bg_sound.h"
#include "game/state/listener_handover.h"
#include "game/state/prefs.h"
#include "game/state/vocabulary.h"
#include "game/vehicle/car_damage2.h"
#include "game/vehicle/car_plane.h"
#include "game/vehicle/dravik_smooth_camera.h"
#include "runtime/anim/animation.h"
#include "runtime/audio/audio_system.h"
#include "runtime/ui/button.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui/ui_text.h"

namespace tw::game::inlevel {

using vehicle::CarController;
using vehicle::DriveType;

namespace {

// Changes only the picture; a scene without this icon still gets its key written by the callers.
void showIcon(const Ref<UiRawImage>& icon, const TextureName& picture) {
  if (UiRawImage* i = icon.get()) i->texture = picture;
}

// Gives null both when no object carries the tag and when the tagged object lacks the component,
// so callers need one check.
template <class T>
T* onPlayerCar(World& world) {
  Object* tank = world.findWithTag(tags::kPlayerCar);
  return tank ? tank->getComponent<T>() : nullptr;
}

}  // namespace

CarPlane* playerPlane(World& world) { return onPlayerCar<CarPlane>(world); }
CarController* playerController(World& world) { return onPlayerCar<CarController>(world); }

// ---------------------------------------------------------------- run start

void resetDrivingAidKeys(World& world) {
  // A stored value names the row the next press will take, not the one in force: with "rear0" at 0
  // the first drive-train press selects all wheels.
  writePref(world, keys::kAutoDrive, 0);
  writePref(world, keys::kTraction, 1);
  writePref(world, keys::kAbs, 1);
  writePref(world, keys::kRearDrive, 0);
}

void levelMusicOnOff(World& world) {
  BGSound* s = findSoundManager(world);
  if (!s) return;
  // Stopped in both cases, so the background music does not play on under the level's own track or
  // its silence.
  s->bgStop();
  if (readPref(world, keys::kSoundImage) == 1)
    s->PlayAreaStop();
  else
    s->PlayAreaPlay();
}

// ---------------------------------------------------------------- freeze and resume

void setListenerVolume(World& world, float volume) {
  if (auto* audio = world.system<AudioSystem>()) audio->setListenerVolume(volume);
}

void show(const Ref<Object>& o, bool visible) {
  if (Object* p = o.get()) p->setActive(visible);
}

void freezeKit(World& world) {
  if (CarController* car = playerController(world)) car->isFlying = true;
}

void thawKit(World& world) {
  if (CarController* car = playerController(world)) car->isFlying = false;
}

void unfreezeTest(World& world) {
  CarController* car = playerController(world);
  if (!car || !car->isFlying) return;
  CarPlane* plane = playerPlane(world);
  // Flight and pause share the one isFlying flag, so the flag cannot tell which of them set it;
  // the indicator's picture decides. If the run was paused with the wings out, the picture is not
  // planered and the flag stays set. A missing plane or indicator also leaves it set.
  const UiRawImage* indicator = plane ? plane->planeimg.get() : nullptr;
  if (indicator && indicator->texture == plane->planered) car->isFlying = false;
}

// Needs no record of the earlier state: setting isFlying on a car already in flight changes
// nothing, and resumeRun works out from the indicator whether to clear it.
void pauseRun(World& world, const Ref<Object>& panel) {
  freezeKit(world);
  world.setTimeScale(0.0);
  show(panel, true);
  setListenerVolume(world, 0.0f);
}

void resumeRun(World& world, const Ref<Object>& panel) {
  unfreezeTest(world);
  world.setTimeScale(1.0);
  show(panel, false);
  setListenerVolume(world, 1.0f);
}

void leaveFor(World& world, Object& camera, std::string_view scene, bool restoreVolume) {
  // The listener is handed back while the camera's scene is still the current one, so this has to
  // come before the load request.
  handListenerBack(world, camera);
  world.loadScene(scene);
  // Skipping this leaves the volume as it was, which is 0 if the run was paused.
  if (restoreVolume) setListenerVolume(world, 1.0f);
}

// ---------------------------------------------------------------- the tank's buttons

void resetTank(World& world) {
  if (CarPlane* plane = playerPlane(world)) plane->ResetCar();
}

void repairTank(World& world) {
  if (auto* repair = onPlayerCar<CarDamage2>(world)) repair->RepairCAR();
  // The engine's wear as well, in both modes: a repaired tank that still drives at 40 % power
  // has not been repaired.
  if (CarController* car = playerController(world)) car->repairNow = true;
}

void planeButton(World& world, const Ref<Object>& repairAlert) {
  CarPlane* plane = playerPlane(world);
  // IsMainFan set is the case that needs a repair: the wings are left alone and the run stops on
  // the alert. Otherwise the click goes straight to the plane and time keeps running.
  if (plane && !plane->IsMainFan) {
    plane->PlaneTakeClick();
    return;
  }
  if (!plane) return;  // no tank, no propeller to read: nothing to deploy or repair
  show(repairAlert, true);
  world.setTimeScale(0.0);
  setListenerVolume(world, 0.0f);
  // The same four effects as pauseRun, so repairAlertOk can undo them in the way resumeRun does.
  freezeKit(world);
}

void repairAlertOk(World& world, const Ref<Object>& repairAlert) {
  unfreezeTest(world);
  world.setTimeScale(1.0);
  setListenerVolume(world, 1.0f);
  show(repairAlert, false);
}

// ---------------------------------------------------------------- panels

void togglePanel(World& world, const PanelToggle& t) {
  show(t.otherPanel, false);
  playClickSound(world, 0);
  // Taken before anything changes, because closed is a reference to the owner's flag and is
  // overwritten at the end. With closed true, the panel is shown, its animation plays, the four
  // buttons are blocked and closed becomes false; the next press reverses this without an
  // animation.
  const bool opening = t.closed;
  show(t.panel, opening);
  if (opening)
    if (Animation* a = t.opening.get()) a->play();
  // The panel's own opener is not in the list, so it stays usable to close the panel again. The
  // other panel's opener is in it, which is why hiding that panel above needs no change to its
  // flag.
  for (Ref<Button>* b : t.blocked)
    if (Button* button = b->get()) button->interactable = !opening;
  t.closed = !opening;
}

void settingGearButtonsForFlight(const Ref<Button>& settings, const Ref<Button>& gears) {
  for (const Ref<Button>* b : {&settings, &gears}) {
    Button* button = b->get();
    if (!button) continue;
    // Asked through the button's own world, since the function is given no world parameter.
    const bool shown = !CarPlane::IsFlyCar(button->world());
    // The button's own picture and the pictures on it: all of them go, so nothing is left to
    // press while airborne.
    button->setEnabled(shown);
    // Inactive children are included so that a picture hidden at this moment is switched too and
    // does not reappear in the wrong state when its object is activated.
    for (UiRawImage* img : button->object().getComponentsInChildren<UiRawImage>(/*includeInactive=*/true))
      img->setEnabled(shown);
    for (UiText* label : button->object().getComponentsInChildren<UiText>(/*includeInactive=*/true))
      label->setEnabled(shown);
  }
}

// ---------------------------------------------------------------- driving aids

std::optional<bool> pressAbs(World& world, const AidIcons& icons) {
  // The returned flag tells which row was taken, while the key already holds the following one: a
  // press at 1 returns true and leaves 0 behind.
  switch (readPref(world, keys::kAbs)) {
    case 1:
      showIcon(icons.AbsON, icons.abs1);
      writePref(world, keys::kAbs, 0);
      return true;
    case 0:
      showIcon(icons.AbsON, icons.abs2);
      writePref(world, keys::kAbs, 1);
      return false;
    default:
      return std::nullopt;
  }
}

std::optional<bool> pressTraction(World& world, const AidIcons& icons) {
  // Every non-zero value is "on", so this toggle has no unlisted values.
  if (readPref(world, keys::kTraction) != 0) {
    showIcon(icons.TcON, icons.tc1);
    writePref(world, keys::kTraction, 0);
    return true;
  }
  showIcon(icons.TcON, icons.tc2);
  writePref(world, keys::kTraction, 1);
  return false;
}

std::optional<DriveType> pressDriveTrain(World& world, const AidIcons& icons) {
  struct Row {
    const TextureName& icon;
    int32_t next;
    DriveType drive;
  };
  // A row's index is the key value it answers to, and next links the rows into the cycle 0, 1, 2,
  // 0. Reordering them would change what stored values mean.
  const Row rows[] = {{icons.FXF, 1, DriveType::All}, {icons.Front, 2, DriveType::Front}, {icons.rear1, 0, DriveType::Rear}};
  const int32_t value = readPref(world, keys::kRearDrive);
  // The range check must precede the indexing, as the preference is an ordinary stored number and
  // could lie outside the three rows.
  if (value < 0 || value > 2) return std::nullopt;
  const Row& row = rows[value];
  showIcon(icons.Rear, row.icon);
  writePref(world, keys::kRearDrive, row.next);
  return row.drive;
}

std::optional<DriveType> pressDriveMode(World& world, const AidIcons& icons) {
  struct Row {
    const TextureName& icon;
    int32_t next;
    int32_t rear;
    DriveType drive;
  };
  // The rear column keeps the drive-train button in step with the drive chosen here. From "auto0"
  // 0 the car goes to all wheels and "rear0" becomes 1, just as after the all-wheels row of
  // pressDriveTrain, so that button's next press gives front drive. The two rear-drive rows store
  // 0, so the next press there gives all wheels.
  const Row rows[] = {{icons.offroad, 1, 1, DriveType::All},
                      {icons.none, 2, 0, DriveType::Rear},
                      {icons.auto1, 0, 0, DriveType::Rear}};
  const int32_t value = readPref(world, keys::kAutoDrive);
  if (value < 0 || value > 2) return std::nullopt;
  const Row& row = rows[value];
  showIcon(icons.Auto, row.icon);
  writePref(world, keys::kAutoDrive, row.next);
  writePref(world, keys::kRearDrive, row.rear);
  return row.drive;
}

// ---------------------------------------------------------------- weapons and ads

weapons* chosenTankWeapons(World& world, Object& camera) {
  auto* chase = camera.getComponent<DravikSmoothCamera>();
  if (!chase) return nullptr;
  // An empty list has no first entry to fall back on, so it is ruled out before an index is
  // chosen.
  if (chase->UserCar.empty()) return nullptr;
  // The same choice the chase camera made when it activated a tank (an index outside the list
  // means the first one).
  const int index = selectedTankIndex(readPref(world, keys::kUserCar), chase->UserCar.size());
  Object* tank = chase->UserCar[static_cast<std::size_t>(index)].get();
  auto* plane = tank ? tank->getComponent<CarPlane>() : nullptr;
  // Fire is held as a more general type; the cast gives null for an empty reference or a component
  // of another type, and the three fire functions then do nothing.
  return plane ? dynamic_cast<weapons*>(plane->Fire.get()) : nullptr;
}

void fireOn(World& world, Object& camera) {
  if (weapons* w = chosenTankWeapons(world, camera)) w->Fire_On();
}

void fireOff(World& world, Object& camera) {
  if (weapons* w = chosenTankWeapons(world, camera)) w->Fire_OFF();
}

void missileFire(World& world, Object& camera) {
  if (weapons* w = chosenTankWeapons(world, camera)) w->Missile_Fire();
}

bool callAdManager(World& world, std::string_view operation) {
  Object* add = world.find(names::kAdd);
  Component* manager = add ? componentOfTypeName(*add, "VantorDemoScript") : nullptr;
  // The handler is looked up before the call so that an unknown operation returns false, which
  // lets the caller tell a skipped step from one that ran.
  if (!manager || !manager->type().handler(operation)) return false;
  world.callHandler(*manager, operation);
  return true;
}

}  // namespace tw::game::inlevel
