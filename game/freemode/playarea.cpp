#include "game/freemode/playarea.h"

#include "game/ads/vantor_demo_script.h"
#include "game/career/career_mode.h"
#include "game/state/bg_sound.h"
#include "game/state/listener_handover.h"
#include "game/state/prefs.h"
#include "game/state/vocabulary.h"
#include "game/vehicle/car_damage2.h"
#include "game/vehicle/car_plane.h"
#include "game/vehicle/dravik_smooth_camera.h"
#include "kits/vehicle/car_controller.h"
#include "runtime/anim/animation.h"
#include "runtime/audio/audio_system.h"
#include "runtime/device/reachability.h"
#include "runtime/ui/button.h"
#include "runtime/ui/ui_image.h"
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
void setIcon(const Ref<UiRawImage>& image, const TextureName& texture) {
  if (UiRawImage* i = image.get()) i->texture = texture;
}
CarController* playerController(World& w) {
  Object* tank = w.findWithTag(tags::kPlayerCar);
  return tank ? tank->getComponent<CarController>() : nullptr;
}
CarPlane* playerPlane(World& w) {
  Object* tank = w.findWithTag(tags::kPlayerCar);
  return tank ? tank->getComponent<CarPlane>() : nullptr;
}
void setKitFrozen(World& w, bool frozen) {
  if (CarController* car = playerController(w)) car->isFlying = frozen;
}
void setVolume(World& w, float v) {
  if (auto* audio = w.system<AudioSystem>()) audio->setListenerVolume(v);
}
// Clears the kit's freeze only while the plane indicator shows the driving picture: with the
// wings out the kit stays idle, as flight wants it.
void unfreezeTest(World& w) {
  CarController* car = playerController(w);
  CarPlane* plane = playerPlane(w);
  if (!car || !car->isFlying || !plane) return;
  UiRawImage* indicator = plane->planeimg.get();
  if (indicator && indicator->texture == plane->planered) car->isFlying = false;
}
VantorDemoScript* adManager(World& w) {
  Object* add = w.find(names::kAdd);
  return add ? add->getComponent<VantorDemoScript>() : nullptr;
}

class NoRefs : public RefResolver {
 public:
  Object* resolveObject(std::string_view) const override { return nullptr; }
};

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
  writePref(w, keys::kAutoDrive, 0);
  writePref(w, keys::kTraction, 1);
  writePref(w, keys::kAbs, 1);
  writePref(w, keys::kRearDrive, 0);
  set = gear = true;
  show(pause, false);
  show(LowFuelAlert, false);
  show(Repairalert, false);
  VolumeONOFF();
  startRoutine("GoTimer", GoTimer());
  show(NoInternetAlert, false);
  moveListener(w, w.find(names::kForSound), &object());
  // Free roam has no target panel to wait for: the tank drives at once.
  setKitFrozen(w, false);
}

Routine playarea::GoTimer() {
  for (;;) {
    co_await waitSeconds(1.0);  // game time: stands still while the world is frozen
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
  setKitFrozen(w, true);
  show(LowFuelAlert, true);
  setVolume(w, 0.0f);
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
  if (VantorDemoScript* ads = adManager(w)) ads->Show_R();
  setInteractable(pressed, false);
}

void playarea::DoubleFuel() { askForFuel(2, DfuelB); }
void playarea::ReFuel() { askForFuel(1, RfuelB); }

void playarea::grantFuel(const Ref<Button>& asked, int seconds) {
  World& w = world();
  setKitFrozen(w, false);
  setInteractable(asked, true);
  show(LowFuelAlert, false);
  setVolume(w, 1.0f);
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

void playarea::VolumeONOFF() {
  BGSound* s = findSoundManager(world());
  if (!s) return;
  s->bgStop();
  if (readPref(world(), keys::kSoundImage) == 1)
    s->PlayAreaStop();
  else
    s->PlayAreaPlay();
}

void playarea::leaveFor(std::string_view scene) {
  handListenerBack(world(), object());
  world().loadScene(scene);
}

// ---------------------------------------------------------------- in-level buttons

void playarea::PauseClick() {
  ClickSound(0);
  setKitFrozen(world(), true);
  world().setTimeScale(0.0);
  show(pause, true);
  setVolume(world(), 0.0f);
}

void playarea::ResumeClick() {
  ClickSound(0);
  unfreezeTest(world());
  world().setTimeScale(1.0);
  show(pause, false);
  setVolume(world(), 1.0f);
}

void playarea::RestartClick() {
  ClickSound(1);
  world().setTimeScale(1.0);
  leaveFor(scenes::kMain);
  setVolume(world(), 1.0f);
}

void playarea::CancleClick() {
  ClickSound(1);
  leaveFor(scenes::kMain);  // free roam restarts itself; the time scale is left as it is
  setVolume(world(), 1.0f);
}

void playarea::HomeClick() {
  ClickSound(1);
  world().setTimeScale(1.0);
  if (VantorDemoScript* ads = adManager(world())) ads->Show_I();
  // Game time: an interstitial that opens holds the time scale at 0, and so holds this back.
  invoke("Late", 0.5);
}

void playarea::Late() {
  leaveFor(scenes::kSplash);
  setVolume(world(), 1.0f);
}

void playarea::OkClick() {
  ClickSound(0);
  writePref(world(), keys::kHome, 1);
  world().setTimeScale(1.0);
  if (VantorDemoScript* ads = adManager(world())) ads->Show_I();
  leaveFor(scenes::kSplash);
  setVolume(world(), 1.0f);
}

void playarea::ResetClick() {
  ClickSound(0);
  if (CarPlane* plane = playerPlane(world())) plane->ResetCar();
}

void playarea::RepairClick() {
  ClickSound(0);
  Object* tank = world().findWithTag(tags::kPlayerCar);
  if (!tank) return;
  if (auto* damage = tank->getComponent<CarDamage2>()) damage->RepairCAR();
  // Free roam also asks the kit to restore its own damage model.
  if (CarController* car = tank->getComponent<CarController>()) car->repairNow = true;
}

void playarea::PlaneClick() {
  ClickSound(0);
  CarPlane* plane = playerPlane(world());
  if (plane && !plane->IsMainFan) {
    plane->PlaneTakeClick();
    return;
  }
  if (!plane) return;
  show(Repairalert, true);
  world().setTimeScale(0.0);
  setVolume(world(), 0.0f);
  setKitFrozen(world(), true);
}

void playarea::RepairOkClick() {
  ClickSound(0);
  unfreezeTest(world());
  world().setTimeScale(1.0);
  setVolume(world(), 1.0f);
  show(Repairalert, false);
}

void playarea::togglePanel(bool settings) {
  Ref<Object>& panel = settings ? Setting : Gearing;
  Ref<Object>& other = settings ? Gearing : Setting;
  bool& closed = settings ? set : gear;
  const Ref<Button>* otherOpener = settings ? &gearing123 : &setting123;
  show(other, false);
  ClickSound(0);
  const bool opening = closed;
  show(panel, opening);
  if (opening)
    if (Animation* a = (settings ? settin12 : gearing12).get()) (void)a->play();
  for (const Ref<Button>* b : std::initializer_list<const Ref<Button>*>{&pause123, otherOpener, &gas123, &brack123})
    setInteractable(*b, !opening);
  closed = !opening;
}

void playarea::SettingClick() { togglePanel(true); }
void playarea::GearingClick() { togglePanel(false); }

void playarea::SettingGearDisable() {
  ClickSound(0);
  const bool airborne = CarPlane::IsFlyCar;
  for (Ref<Button>* b : {&setting123, &gearing123})
    if (Button* p = b->get()) p->object().setActive(!airborne);
}

// The driving aids: free roam switches the kit's own ABS and traction control, and sets the
// drive type, where a career level changes brake torque and top speed and only the icons.
void playarea::ABSClick() {
  ClickSound(0);
  World& w = world();
  const int v = readPref(w, keys::kAbs);
  if (v != 0 && v != 1) return;
  setIcon(AbsON, v == 1 ? abs1 : abs2);
  writePref(w, keys::kAbs, v == 1 ? 0 : 1);
  if (CarController* car = playerController(w)) car->ABS = v == 1;
}

void playarea::TCClick() {
  ClickSound(0);
  World& w = world();
  const bool on = readPref(w, keys::kTraction) != 0;
  setIcon(TcON, on ? tc1 : tc2);
  writePref(w, keys::kTraction, on ? 0 : 1);
  if (CarController* car = playerController(w)) car->TCS = on;
}

void playarea::RearClick() {
  ClickSound(0);
  World& w = world();
  struct Row { const TextureName& icon; int next; DriveType drive; };
  const Row rows[] = {{FXF, 1, DriveType::All}, {Front, 2, DriveType::Front}, {rear1, 0, DriveType::Rear}};
  const int v = readPref(w, keys::kRearDrive);
  if (v < 0 || v > 2) return;
  const Row& r = rows[v];
  setIcon(Rear, r.icon);
  writePref(w, keys::kRearDrive, r.next);
  if (CarController* car = playerController(w)) car->driveType = r.drive;
}

void playarea::AutoClick() {
  ClickSound(0);
  World& w = world();
  struct Row { const TextureName& icon; int next; int rear; DriveType drive; };
  const Row rows[] = {{offroad, 1, 1, DriveType::All}, {none, 2, 0, DriveType::Rear}, {auto1, 0, 0, DriveType::Rear}};
  const int v = readPref(w, keys::kAutoDrive);
  if (v < 0 || v > 2) return;
  const Row& r = rows[v];
  setIcon(Auto, r.icon);
  writePref(w, keys::kAutoDrive, r.next);
  writePref(w, keys::kRearDrive, r.rear);
  if (CarController* car = playerController(w)) car->driveType = r.drive;
}

// ---------------------------------------------------------------- weapons and links

namespace {
// The weapons of the tank chosen on the tank screen: entry "UserCar" of the chase camera's tank
// list, then that tank's CarPlane.Fire.
Component* chosenWeapons(World& w, Object& camera) {
  auto* cam = camera.getComponent<DravikSmoothCamera>();
  if (!cam) return nullptr;
  const int index = readPref(w, keys::kUserCar);
  if (index < 0 || static_cast<std::size_t>(index) >= cam->UserCar.size()) return nullptr;
  Object* tank = cam->UserCar[static_cast<std::size_t>(index)].get();
  CarPlane* plane = tank ? tank->getComponent<CarPlane>() : nullptr;
  return plane ? plane->Fire.get() : nullptr;
}
// Free roam writes the gun's FireC itself rather than calling Fire_On/Fire_OFF.
void writeFireC(World& w, Object& camera, bool on) {
  Component* weapons = chosenWeapons(w, camera);
  const FieldInfo* field = weapons ? weapons->type().field("FireC") : nullptr;
  if (field) (void)field->set(*weapons, Json(on), NoRefs());
}
}  // namespace

void playarea::fire_On() { writeFireC(world(), object(), true); }
void playarea::fire_Off() { writeFireC(world(), object(), false); }

void playarea::Missile_Fire() {
  if (Component* weapons = chosenWeapons(world(), object()))
    if (weapons->type().handler("Missile_Fire")) world().callHandler(*weapons, "Missile_Fire");
}

void playarea::MoreGame() {
  ClickSound(0);
  if (VantorDemoScript* ads = adManager(world())) ads->MoreGamesLink();
}

void playarea::RateUS() {
  ClickSound(0);
  if (VantorDemoScript* ads = adManager(world())) ads->RateUsLink();
}

}  // namespace tw::game
