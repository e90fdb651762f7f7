/*
 * Switches the tank between driving and flying. PlaneTakeClick deploys and sets IsFan; onFrame
 * then waits for take-off speed, sets IsFlyCar and from there moves the transform itself, by
 * MoveSkySpeed and the joystick knob. StartSkyFly sets IsTriger three seconds later, which opens
 * the way to automatic levelling and to landing by touch. Retracting, touching down and losing the
 * main propeller all end in backToGround, which undoes flight according to its Grounding reason.
 * Triggers collect checkpoints or end the run in water, and ResetCar moves the tank to a reset
 * point.
 */
#include "game/vehicle/car_plane.h"

#include <limits>

#include "game/combat/weapons.h"  // the Fire field names the tank's guns
#include "game/state/bg_sound.h"
#include "game/state/prefs.h"
#include "game/state/vocabulary.h"
#include "game/vehicle/checkpoint_colours.h"
#include "game/vehicle/checkpoint_scoring.h"
#include "game/vehicle/fan.h"
#include "game/vehicle/reset_clearance.h"
#include "game/vehicle/wing_rotation.h"
#include "kits/vehicle/car_controller.h"
#include "kits/vehicle/car_wheel.h"
#include "kits/vehicle/driving_panel.h"
#include "runtime/anim/animation.h"
#include "runtime/audio/audio_system.h"
#include "runtime/core/reflection.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/rigidbody.h"
#include "runtime/physics/wheel_collider.h"
#include "runtime/ui/ui_image.h"

namespace tw::game {

using vehicle::CarController;
using vehicle::CarWheel;
using vehicle::DrivingPanel;

// ---------------------------------------------------------------- start-up and flags

void CarPlane::onStart() {
  if (Object* j = mainJoyStics.get()) j->setActive(false);
  ItsHeadech();
  // The Reset grounding leaves the burners as they are, so start-up has to switch them off itself.
  BurnerStop();
  getPathForReset();
  CareerModePlayArea = readPref(world(), keys::kCareerMode);
}

void CarPlane::ItsHeadech() { backToGround(Grounding::Reset); }

// Common end of flight. Reset leaves wingstart, the kit's flying flags, the wings and the burners
// alone. The other reasons clear those flags and stop the burners, but only Retract and Touchdown
// play a folding of the wings; WingsBroken plays none.
void CarPlane::backToGround(Grounding how) {
  if (how != Grounding::Reset) wingrotation::wingstart(world()) = false;
  if (Object* j = mainJoyStics.get()) j->setActive(false);
  showIndicator(planered);
  if (how != Grounding::Reset) setKitFlying(false);
  if (how == Grounding::Retract) foldWings(Flying, kWingClip);
  if (how == Grounding::Touchdown) foldWingsFromHere(Flying, kWingClip);
  if (how != Grounding::Reset) BurnerStop();
  setBody(/*gravity=*/true, /*kinematic=*/false);
  IsFlyCar() = IsFan = IsTriger = false;
  // A broken main propeller leaves the breakable flag as it was.
  if (how != Grounding::WingsBroken) DestroyFan = false;
  // A StartSkyFly still waiting would take gravity from a tank that is back on the ground and set
  // IsTriger again; a waiting FanFlag would make the propeller breakable after the wings were
  // folded.
  cancelRoutines();
}

void CarPlane::cancelRoutines() {
  stopRoutine("StartSkyFly");
  stopRoutine("FanFlag");
}

void CarPlane::setBody(bool gravity, bool kinematic) {
  if (auto* body = object().getComponent<Rigidbody>()) {
    body->useGravity = gravity;
    body->isKinematic = kinematic;
  }
}

// The driving kit keeps its own flying flags, one on the car and one on the panel, and they must
// change together with this class's state. Without a tagged tank neither is touched.
void CarPlane::setKitFlying(bool flying) {
  Object* tank = world().findWithTag(tags::kPlayerCar);
  if (!tank) return;
  if (auto* car = tank->getComponent<CarController>()) car->isFlying = flying;
  if (auto* panel = world().findComponent<DrivingPanel>()) panel->isflying = flying;
}

void CarPlane::showIndicator(const TextureName& t) { setIndicatorTexture(planeimg, t); }

void CarPlane::BurnerStart() {
  for (const auto& b : AfterBurnerArray)
    if (Object* o = b.get()) o->setActive(true);
}

void CarPlane::BurnerStop() {
  for (const auto& b : AfterBurnerArray)
    if (Object* o = b.get()) o->setActive(false);
}

// Brings back the whole deployed look, burners included, not just the indicator. RepairCAR relies
// on that.
void CarPlane::ResetPlaneImage() {
  BurnerStart();
  showIndicator(planegreen);
}

void CarPlane::getPathForReset() {
  path.clear();
  Object* root = ResetPoint.get();
  if (!root) return;
  // The group's root counts as a reset point too. The tank's own object is left out here and
  // below: at distance 0 it would be the nearest point in every search.
  if (root != &object()) path.emplace_back(root);
  root->forEachDescendant([&](Object& o) {
    if (&o != &object()) path.emplace_back(&o);
  });
}

// ---------------------------------------------------------------- the frame

void CarPlane::onFrame() {
  auto* body = object().getComponent<Rigidbody>();
  // Metres per second to km/h, the unit of TakeOffSpeed: 20 m/s reads as 72.
  speed = body ? glm::length(body->velocity()) * 3.6f : 0.0f;
  Transform& t = transform();

  if (IsFlyCar()) {
    // Per frame, not per second, and not clamped: it may overshoot the bound by up to 0.8.
    if (IsSpeedPlane && MoveSkySpeed < MoveSkySpeedMax)
      MoveSkySpeed += 0.8f;
    else if (!IsSpeedPlane && MoveSkySpeed > MoveSkySpeedMin)
      MoveSkySpeed -= 0.8f;

    // Unlike the speed steps above, this is scaled by the frame time: 50 m/s over a 0.02 s frame
    // moves the tank one metre along its nose.
    t.setPosition(t.position() + t.forward() * (MoveSkySpeed * time().delta()));

    Vec2 stick(0.0f);
    if (Object* knob = JoyObject.get()) stick = Vec2(knob->transform().localPosition());
    // Per frame; the knob's travel bounds it. Forward axis first, then right, then up. The
    // per-frame turn would go on while the world is frozen (pause, out of fuel, an
    // advertisement): a frozen tank keeps its attitude.
    if (time().timeScale > 0.0)
      t.rotate(Vec3(stick.y / -3.0f, stick.x * 0.5f, stick.x * -0.5f), Space::Self);

    // Levelling needs both axes at exactly zero, so the slightest deflection suspends it. A
    // missing knob also reads as zero.
    if (stick.x == 0.0f && stick.y == 0.0f && IsTriger) autoLevel();
    FlyingWheelCheck();
  } else if (IsFan && !IsMainFan && speed >= static_cast<float>(TakeOffSpeed)) {
    if (body) body->useGravity = false;
    startRoutine("StartSkyFly", StartSkyFly());
    // From the next frame the flying branch runs instead, so these take-off steps happen once per
    // flight.
    IsFlyCar() = true;
    if (Object* tank = world().findWithTag(tags::kPlayerCar)) {
      if (auto* car = tank->getComponent<CarController>()) {
        for (CarWheel* wheel : {car->RearLeftWheel.get(), car->RearRightWheel.get()})
          if (WheelCollider* w = wheel ? wheel->wheelCollider.get() : nullptr) {
            w->brakeTorque = brakeTorque;
            w->motorTorque = 0.0f;
          }
        car->isFlying = true;
      }
      if (auto* panel = world().findComponent<DrivingPanel>()) panel->isflying = true;
    }
    if (Object* j = mainJoyStics.get()) j->setActive(true);
  }

  // The ceiling applies in every state, not only in flight, and comes after the frame's own
  // movement so that a climb cannot pass it.
  if (t.position().y > kAltitudeCeiling) {
    Vec3 p = t.position();
    p.y = kAltitudeCeiling;
    t.setPosition(p);
  }
}

// Eases pitch and roll to level by the shorter way. A pitch of 350 heads for 360, ten degrees off,
// where a target of 0 would swing the tank nearly all the way round. Yaw is its own target. The
// share per call is 0.6 times the frame time, about one percent at 60 frames a second.
void CarPlane::autoLevel() {
  const Vec3 e = transform().euler();
  const Vec3 target(e.x > 180.0f ? 360.0f : 0.0f, e.y, e.z > 180.0f ? 360.0f : 0.0f);
  transform().setEuler(math::slerp(e, target, 0.6f * time().delta()));
}

Routine CarPlane::StartSkyFly() {
  co_await waitSeconds(3.0);
  // Read after the wait, so a main propeller broken in the meantime leaves the body and IsTriger
  // unchanged.
  if (IsMainFan) co_return;
  // While kinematic the body does not answer to forces or impacts; a tenth of a second later it
  // becomes dynamic again, still without gravity.
  setBody(/*gravity=*/false, /*kinematic=*/true);
  IsTriger = true;
  co_await waitSeconds(0.1);
  setBody(/*gravity=*/false, /*kinematic=*/false);
}

// Gives a fresh deployment three seconds in which a knock on the propeller cannot break it;
// onCollisionEnter tests DestroyFan.
Routine CarPlane::FanFlag() {
  co_await waitSeconds(3.0);
  DestroyFan = true;
}

// ---------------------------------------------------------------- operations

void CarPlane::PlaneTakeClick() {
  if (!object().activeInHierarchy()) return;
  if (IsFan) {  // retract: a tank in the air falls
    backToGround(Grounding::Retract);
  } else {  // deploy: the kit keeps driving until the take-off test passes
    // IsMainFan is not tested here: with a broken main propeller the wings still unfold, but the
    // take-off test in onFrame keeps the tank down.
    wingrotation::wingstart(world()) = true;
    showIndicator(planegreen);
    unfoldWings(Flying, kWingClip);
    BurnerStart();
    IsFan = true;
    startRoutine("FanFlag", FanFlag());
  }
}

// One wheel on an object tagged as city is enough to land; wheels that are unset or off the ground
// are skipped.
void CarPlane::FlyingWheelCheck() {
  WheelCollider* wheels[4] = {FrontLeftWheel.get(), FrontRightWheel.get(), RearLeftWheel.get(), RearRightWheel.get()};
  bool anyContact = false, onCity = false;
  for (int i = 0; i < 4; ++i) {
    WheelHit hit;
    if (!wheels[i] || !wheels[i]->getGroundHit(hit)) continue;
    anyContact = true;
    if (hit.collider && hit.collider->object().compareTag(tags::kCity)) onCity = true;
  }
  if (anyContact && onCity) {
    // The order matters. With a broken main propeller the first call clears IsFan, IsFlyCar and
    // IsTriger, so the second returns at once and no folding clip is played.
    LandingPlane1();
    LandingPlane2();
  }
}

void CarPlane::LandingPlane1() {
  // The flag itself stays set, so grounding the tank does not make it fit to take off again.
  if (!IsMainFan) return;
  backToGround(Grounding::WingsBroken);
}

void CarPlane::LandingPlane2() {
  // IsTriger is still false in the first three seconds after take-off, so brushing the city while
  // lifting off does not end the flight.
  if (!(IsFan && IsFlyCar() && IsTriger)) return;
  backToGround(Grounding::Touchdown);
}

void CarPlane::onCollisionEnter(const Collision& c) {
  if (!c.object) return;
  const Object& other = *c.object;
  if (!other.compareTag(tags::kCity) && !other.compareTag(tags::kBuilding)) return;
  // Only the first contact decides whether the propeller was hit, by the tag of the tank's own
  // collider in it.
  if (DestroyFan && !c.contacts.empty() && c.contacts.front().thisCollider &&
      c.contacts.front().thisCollider->object().compareTag(tags::kFan)) {
    if (Fan* fan = c.contacts.front().thisCollider->object().getComponentInChildren<Fan>(true)) fan->ItsMe();
    LandingPlane1();
  }
  // Runs for a hit on any part of the tank, so touching a building in flight also counts as a
  // touchdown.
  LandingPlane2();
}

void CarPlane::ResetCar() {
  if (!object().activeInHierarchy()) return;
  const Vec3 here = transform().position();
  const Rigidbody* own = object().getComponent<Rigidbody>();
  // The nearest point that no vehicle or wreck blocks; when every point is blocked, the nearest.
  Object* nearest = nullptr;
  Object* nearestFree = nullptr;
  float best = 1'000'000'000.0f, bestFree = best;
  for (const auto& p : path) {
    Object* o = p.get();
    if (!o) continue;
    const float d = glm::distance(o->transform().position(), here);
    if (d < best) {  // the first of equally near points wins
      best = d;
      nearest = o;
    }
    // The distance is tested first, so the blocking query runs only for points that could win.
    // With points at 5 m (blocked), 8 m and 12 m (both free), nearest is the first, nearestFree
    // the second, and the third is never queried.
    if (d < bestFree && !resetPointBlocked(world(), o->transform().position(), own)) {
      bestFree = d;
      nearestFree = o;
    }
  }
  // With no live point in the path the previous choice stays and is used again; if there has never
  // been one, the tank is not moved.
  if (Object* chosen = nearestFree ? nearestFree : nearest) lastReset_ = chosen;
  Object* point = lastReset_.get();
  if (!point) return;
  transform().setPosition(point->transform().position());
  transform().setRotation(point->transform().rotation());
  // Stops the old motion from carrying the tank off the point. The flight flags are untouched, so
  // a tank reset in the air goes on flying from there.
  if (auto* body = object().getComponent<Rigidbody>()) body->setVelocity(Vec3(0.0f));
}

// ---------------------------------------------------------------- triggers

void CarPlane::onTriggerEnter(Collider& otherCollider) {
  Object& other = otherCollider.object();
  // Checkpoints are known by tag and water by object name; a negative index means the tag is no
  // checkpoint colour.
  const int tag = checkpointTagIndex(other.tag());
  if (tag >= 0) {
    handleCheckpoint(other, kCheckpointTags[static_cast<std::size_t>(tag)]);
    return;
  }
  if (other.name() == names::kWater) handleWater();
}

void CarPlane::handleCheckpoint(Object& other, std::string_view tag) {
  // The tank's hull and propellers are separate colliders, and each pair reports its own entry:
  // two of them reaching one checkpoint in the same step must collect it once.
  if (other.markedForRemoval()) return;
  // Removal is requested before counting, so that a second entry in the same step meets the mark
  // tested above.
  world().destroy(other);
  countCheckpoint(*this, tag);
  CheckPointSound();  // last, whether it counted or not
}

// Ends the run without backToGround: the kit's flying flags are cleared here directly, the body is
// made kinematic and all sound is muted through the listener volume.
void CarPlane::handleWater() {
  if (Object* g = GAMEOVER.get()) g->setActive(true);
  if (auto* body = object().getComponent<Rigidbody>()) body->isKinematic = true;
  Object* tank = world().findWithTag(tags::kPlayerCar);
  if (tank)
    if (auto* car = tank->getComponent<CarController>()) car->isFlying = false;
  if (auto* panel = world().findComponent<DrivingPanel>()) panel->isflying = false;
  if (auto* audio = world().system<AudioSystem>()) audio->setListenerVolume(0.0f);
}

// The game-over panel is itself the record of the ending. A missing tank, CarPlane or panel counts
// as not ended, and so does a panel hidden by an inactive parent.
bool runEndedInWater(World& world) {
  Object* tank = world.findWithTag(tags::kPlayerCar);
  const CarPlane* plane = tank ? tank->getComponent<CarPlane>() : nullptr;
  const Object* panel = plane ? plane->GAMEOVER.get() : nullptr;
  return panel && panel->activeInHierarchy();
}

void CarPlane::CheckPointSound() {
  // A stored 1 means muted; any other value lets the sound play.
  if (readPref(world(), keys::kSound2) == 1) return;
  if (BGSound* s = findSoundManager(world())) s->PointCollect();
}

void registerCarPlaneType(TypeRegistry& types) {
  // IsFlyCar is registered as a property with accessors because the class reaches it through a
  // function that returns a reference, not through a data member.
  types.add<CarPlane>("CarPlane")
      .field("ResetPoint", &CarPlane::ResetPoint)
      .field("Flying", &CarPlane::Flying)
      .field("FrontLeftWheel", &CarPlane::FrontLeftWheel)
      .field("FrontRightWheel", &CarPlane::FrontRightWheel)
      .field("RearLeftWheel", &CarPlane::RearLeftWheel)
      .field("RearRightWheel", &CarPlane::RearRightWheel)
      .field("JoyObject", &CarPlane::JoyObject)
      .field("mainJoyStics", &CarPlane::mainJoyStics)
      .field("planeimg", &CarPlane::planeimg)
      .field("planegreen", &CarPlane::planegreen)
      .field("planered", &CarPlane::planered)
      .field("AfterBurnerArray", &CarPlane::AfterBurnerArray)
      .field("GAMEOVER", &CarPlane::GAMEOVER)
      .field("Fire", &CarPlane::Fire)
      .field("MoveSkySpeed", &CarPlane::MoveSkySpeed).range(0, 1000).unit("m/s")
      .field("MoveSkySpeedMax", &CarPlane::MoveSkySpeedMax).range(0, 1000).unit("m/s")
      .field("MoveSkySpeedMin", &CarPlane::MoveSkySpeedMin).range(0, 1000).unit("m/s")
      .field("IsSpeedPlane", &CarPlane::IsSpeedPlane)
      .field("brakeTorque", &CarPlane::brakeTorque).range(0, 1e7).unit("N m")
      .field("TakeOffSpeed", &CarPlane::TakeOffSpeed).range(0, 2000).unit("km/h")
      .field("IsFan", &CarPlane::IsFan)
      .field("DestroyFan", &CarPlane::DestroyFan)
      .field("IsMainFan", &CarPlane::IsMainFan)
      .field("IsTriger", &CarPlane::IsTriger)
      .field("speed", &CarPlane::speed).range(-2000, 2000).unit("km/h")
      .field("CareerModePlayArea", &CarPlane::CareerModePlayArea)
      .field("path", &CarPlane::path)
      .property<bool>("IsFlyCar", [](const CarPlane& c) { return c.IsFlyCar(); },
                      [](CarPlane& c, bool v) { c.IsFlyCar() = v; })
      .handler("PlaneTakeClick", &CarPlane::PlaneTakeClick)
      .handler("ResetCar", &CarPlane::ResetCar)
      .handler("ResetPlaneImage", &CarPlane::ResetPlaneImage)
      .handler("BurnerStart", &CarPlane::BurnerStart)
      .handler("BurnerStop", &CarPlane::BurnerStop)
      .handler("ItsHeadech", &CarPlane::ItsHeadech)
      .handler("FlyingWheelCheck", &CarPlane::FlyingWheelCheck)
      .handler("LandingPlane1", &CarPlane::LandingPlane1)
      .handler("LandingPlane2", &CarPlane::LandingPlane2)
      .handler("CheckPointSound", &CarPlane::CheckPointSound);
}

}  // namespace tw::game
