/*
 * Drives an AI vehicle from onFrame: the distance to the tank picks patrol or chase, a steering
 * method sets the wheel angle and the speed limit, and RunJeep then applies motor or brakes to
 * match. Two routines work beside it: Set_Target decides whether the car may drive at all, and
 * StuckCheck frees a wedged patrol. Resets go through ResetMe, which acts only if Reset was set
 * first. Note that Chase is true while patrolling.
 */
#include "game/combat/ai_car.h"

#include <algorithm>
#include <string>

#include "game/combat/bullet.h"
#include "game/combat/look_player.h"
#include "game/combat/player_tank.h"
#include "game/combat/weapons.h"
#include "runtime/core/object_pool.h"
#include "runtime/core/reflection.h"
#include "runtime/nav/nav_agent.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/rigidbody.h"
#include "runtime/physics/wheel_collider.h"

namespace tw::game {
namespace {

// An unset wheel is skipped, so the callers need no checks of their own.
void setMotor(const Ref<WheelCollider>& w, float torque) {
  if (WheelCollider* c = w.get()) c->motorTorque = torque;
}
void setBrake(const Ref<WheelCollider>& w, float torque) {
  if (WheelCollider* c = w.get()) c->brakeTorque = torque;
}

}  // namespace

// The pose and waypoint recorded here are what ResetMe returns to, so they are taken before the
// car has moved. The hit budget is set afresh, whatever value the scene gave.
void AI_Car::onStart() {
  LifeAI = 100;
  hitsLeft = kHitBudget;
  Agent = object().getComponent<NavAgent>();
  MyOldPosition = transform().position();
  MyOldRotation = transform().rotation();
  if (Object* tank = playerTank(world())) Target = tank;
  if (Rigidbody* body = MyCarRB.get()) body->centerOfMass = centerofMass1;
  GetPath();
  DefaultValue = currentWaypoint;
  StuckCheckPosition = transform().position();
  startRoutine("StuckCheck", StuckCheck());
}

// Compares the positions at two checks, not the way driven between them: a car that circles back
// to within a metre of its last checked place counts as stuck too.
Routine AI_Car::StuckCheck() {
  for (;;) {
    co_await waitSeconds(std::clamp(StuckTime, 1.0f, 600.0f));
    const Vec3 here = transform().position();
    // Only on patrol: a chase ends in its own reset, and a vehicle held next to the tank is
    // meant to stand. The pause and other freezes stop this wait with the clock.
    if (Chase && IsRunnable && glm::distance(here, StuckCheckPosition) < kStuckWithin) {
      Reset = true;
      ResetMe();
      // ResetMe moves only the transform; without this the body would carry its old speed and spin
      // away from the start pose.
      if (Rigidbody* body = MyCarRB.get()) {
        body->setVelocity(Vec3(0.0f));
        body->setAngularVelocity(Vec3(0.0f));
      }
    }
    // Read after a possible reset, so the next wait is measured from the start pose and not from
    // where the car was wedged.
    StuckCheckPosition = transform().position();
  }
}

// The group's root comes first, then its active descendants. The car leaves itself out, as it may
// sit inside the group and would then steer at its own position. Without a group the path stays
// empty and GetSteer does nothing.
void AI_Car::GetPath() {
  path.clear();
  Object* root = pathGroup.get();
  if (!root) return;
  if (root != &object()) path.emplace_back(root);
  root->forEachDescendant([&](Object& o) {
    if (o.activeInHierarchy() && &o != &object()) path.emplace_back(&o);
  });
}

void AI_Car::setAgent(bool on) {
  if (NavAgent* a = Agent.get()) a->setEnabled(on);
}

void AI_Car::onFrame() {
  const Object* target = Target.get();
  if (target) Distance = glm::distance(target->transform().position(), transform().position());
  // Between the two limits the mode stays as it was, so a tank hovering around 40 m doesn't make
  // the car flip back and forth: at 60 m a patrolling car patrols on and a chasing one keeps
  // chasing.
  if (Distance <= kChaseFrom) {
    Chase = false;
    setAgent(true);
    M = 5;
  } else if (Distance >= kPatrolFrom) {
    Chase = true;
    setAgent(false);
    if (M == 5) {
      Reset = true;
      ResetMe();
      M = 1000;
    }
  }
  startRoutine("Set_Target", Set_Target());
  if (IsRunnable) {
    if (Chase) {
      GetSteer();
      RunJeep();
    } else {
      setAgent(true);
      if (NavAgent* a = Agent.get(); a && target) a->setDestination(target->transform().position());
      GetSteerFor_Ai();
      RunJeep();
      M = 0;
    }
  }
  // Doesn't ask for IsRunnable: a car held still within 5 m goes on firing until the tank is
  // within 2 m.
  if (!Chase && Distance > kFireNear && Distance < kFireFar) {
    if (game::LookPlayer* turret = LookPlayer.get()) turret->look = true;
    const double now = time().gameTime;
    if (nxt <= now + weapons::kClockTolerance) {
      // Counted from this shot and not from the old due time, so time spent out of range doesn't
      // build up into a burst.
      nxt = now + kFireInterval;
      Ai_Fire();
    }
  }
}

// Distance is read after the wait, so the decision rests on where the tank is by then, not on
// where it was when the routine started.
Routine AI_Car::Set_Target() {
  co_await waitSeconds(kTargetDelay);
  Rigidbody* body = MyCarRB.get();
  if (Distance > kFreezeWithin) {
    IsRunnable = true;
    if (body) body->isKinematic = false;
  } else {
    // Stopped by its brakes, not pinned in place: a kinematic car would be an immovable wall
    // the tank could never push aside, and would hold the tank against the next kerb.
    if (body) body->isKinematic = false;
    // Keeps onFrame from calling RunJeep, which would release the brakes that holdStill puts on.
    IsRunnable = false;
    holdStill();
  }
}

void AI_Car::holdStill() {
  setMotor(RearLeftWheel, 0.0f);
  setMotor(RearRightWheel, 0.0f);
  for (const auto* w : {&FrontLeftWheel, &FrontRightWheel, &RearLeftWheel, &RearRightWheel}) setBrake(*w, HoldBrake);
  if (NavAgent* a = Agent.get()) a->resetPath();  // a standing car is not walked into the tank
}

void AI_Car::setSteer(float degrees) {
  if (WheelCollider* w = FrontLeftWheel.get()) w->steerAngle = degrees;
  if (WheelCollider* w = FrontRightWheel.get()) w->steerAngle = degrees;
}

// Steers by the sine of the bearing in the car's own space: a point 3 to the side and 4 ahead has
// len 5, so with maxsteer 50 the wheels turn 30 degrees. The point is first brought to the car's
// height, so that a slope doesn't count as distance. The default limits slow the car at 5 m,
// before the waypoint counts as reached at 4 m.
void AI_Car::steerToward(Vec3 point) {
  const Vec3 here = transform().position();
  const Vec3 rel = transform().inverseTransformPoint(Vec3(point.x, here.y, point.z));
  const float len = glm::length(rel);
  setSteer(len > 1e-5f ? maxsteer * rel.x / len : 0.0f);
  if (len <= distance) ++currentWaypoint;
  topSpeed = len <= kSlowWithin ? TurnSpeed : MaxSpeed;
}

void AI_Car::GetSteer() {
  if (path.empty()) return;
  // The index may come from the scene, and steerToward also advances it during a chase, so it is
  // checked before use.
  if (currentWaypoint < 0 || currentWaypoint >= static_cast<int>(path.size())) currentWaypoint = 0;
  const Object* waypoint = path[static_cast<std::size_t>(currentWaypoint)].get();
  if (!waypoint) return;
  steerToward(waypoint->transform().position());
  if (currentWaypoint >= static_cast<int>(path.size())) currentWaypoint = 0;  // the loop closes
}

void AI_Car::GetSteerFor_Ai() {
  const Object* target = Target.get();
  if (!target) return;
  Transform& t = transform();
  const Vec3 to = target->transform().position() - t.position();
  // Normalizing a zero vector would give no valid direction.
  if (glm::length(to) > 1e-4f) {
    const Quat facing = math::lookRotation(glm::normalize(to), math::kUp);
    // Closes a share of the remaining angle equal to the frame time, so 2 % in a frame of 0.02 s.
    // The body turns first and the wheels are then set from the new heading.
    t.setRotation(math::slerp(t.rotation(), facing, math::clamp01(time().frameTime)));
  }
  steerToward(target->transform().position());
}

// Relies on the topSpeed that steering has just set. 5 m/s is 18 km/h: under the default MaxSpeed
// of 25 the car accelerates, under the TurnSpeed of 6 it brakes on the rear wheels.
void AI_Car::RunJeep() {
  if (const Rigidbody* body = MyCarRB.get()) speed = glm::length(body->velocity()) * 3.6f;
  if (speed <= topSpeed) {
    setMotor(RearLeftWheel, maxTorque);
    setMotor(RearRightWheel, maxTorque);
    for (const auto* w : {&FrontLeftWheel, &FrontRightWheel, &RearLeftWheel, &RearRightWheel}) setBrake(*w, 0.0f);
  } else {
    setMotor(RearLeftWheel, -1.0f);
    setMotor(RearRightWheel, -1.0f);
    setBrake(RearLeftWheel, overSpeedBrakeTorque);
    setBrake(RearRightWheel, overSpeedBrakeTorque);
  }
}

// Leaves the motor torque alone, and the brakes hold only until RunJeep next runs below the speed
// limit and sets them to zero.
void AI_Car::BreakCar() {
  for (const auto* w : {&FrontLeftWheel, &FrontRightWheel, &RearLeftWheel, &RearRightWheel}) setBrake(*w, 30000.0f);
}

// Without a gun position nothing is fired; without a muzzle template only the flash is missing.
// The car passes itself as the shooter, which lets onCollisionEnter tell its own bullets from
// others.
void AI_Car::Ai_Fire() {
  const Object* gun = Gun_EndPosition.get();
  if (!gun) return;
  const Transform& at = gun->transform();
  ObjectPool& pool = ObjectPool::of(world());
  Object* flash = Muzzle ? &pool.take(*Muzzle, at.position(), at.rotation()) : nullptr;
  shootBullet(world(), Bullet.get(), at, ForceShoot, object());
  if (flash) pool.giveBack(*flash, MuzzleLifeTime);
}

// Clearing Reset first makes one request count once: if a missile and the last bullet hit within
// the same 0.1 s, the second delayed call finds nothing to do.
void AI_Car::ResetMe() {
  if (!Reset) return;
  Reset = false;
  transform().setPosition(MyOldPosition);
  transform().setRotation(MyOldRotation);
  IsRunnable = true;
  currentWaypoint = DefaultValue;
  Chase = true;
  setAgent(false);
}

void AI_Car::onCollisionEnter(const Collision& c) {
  const Object* other = c.collider ? &c.collider->object() : c.object;
  if (!other) return;
  if (other->compareTag("Missile_Tag")) {
    Reset = true;
    invoke("ResetMe", kResetDelay);
  } else if (other->compareTag("Bullet") && shooterOf(*other) != &object()) {
    // LifeAI shows 100 only until the first hit and then follows the budget: 24 after one bullet,
    // 0 after the 25th, which asks for the reset.
    hitsLeft -= 1;
    LifeAI = hitsLeft;
    world().log().info(std::to_string(LifeAI));
    if (LifeAI <= 0) {
      Reset = true;
      invoke("ResetMe", kResetDelay);
    }
  }
}

void registerAiCarType(TypeRegistry& types) {
  constexpr double kMostTorque = 1e7;  // N m
  // The quoted names are the ones used in scene files, odd spellings included; changing one would
  // cut it off from the stored values.
  types.add<AI_Car>("AI_Car")
      .field("pathGroup", &AI_Car::pathGroup)
      .field("path", &AI_Car::path)
      .field("curentObj", &AI_Car::currentWaypoint)
      .field("DefaultValue", &AI_Car::DefaultValue)
      .field("distance", &AI_Car::distance).range(0, 1000).unit("m")
      .field("maxsteer", &AI_Car::maxsteer).range(0, 90).unit("degrees")
      .field("maxTroque", &AI_Car::maxTorque).range(0, kMostTorque).unit("N m")
      .field("decellarationSpeed", &AI_Car::overSpeedBrakeTorque).range(0, kMostTorque).unit("N m")
      .field("MaxSpeed", &AI_Car::MaxSpeed).range(0, 2000).unit("km/h")
      .field("TurnSpeed", &AI_Car::TurnSpeed).range(0, 2000).unit("km/h")
      .field("topSpeed", &AI_Car::topSpeed).range(0, 2000).unit("km/h")
      .field("speed", &AI_Car::speed).range(-2000, 2000).unit("km/h")
      .field("FrontLeftWheel", &AI_Car::FrontLeftWheel)
      .field("FrontRightWheel", &AI_Car::FrontRightWheel)
      .field("RearLeftWheel", &AI_Car::RearLeftWheel)
      .field("RearRightWheel", &AI_Car::RearRightWheel)
      .field("MyCarRB", &AI_Car::MyCarRB)
      .field("centerofMass1", &AI_Car::centerofMass1).range(-1000, 1000).unit("m")
      .field("Gun_EndPosition", &AI_Car::Gun_EndPosition)
      .field("Bullet", &AI_Car::Bullet)
      .field("ForceShoot", &AI_Car::ForceShoot).range(0, 1e7).unit("N")
      .field("Muzzle", &AI_Car::Muzzle)
      .field("MuzzleLifeTime", &AI_Car::MuzzleLifeTime).range(0, 60).unit("s")
      .field("nxt", &AI_Car::nxt).unit("s")
      .field("LookPlayer", &AI_Car::LookPlayer)
      .field("Agent", &AI_Car::Agent)
      .field("Target", &AI_Car::Target)
      .field("Distance", &AI_Car::Distance).unit("m")
      .field("Chase", &AI_Car::Chase)
      .field("IsRunnable", &AI_Car::IsRunnable)
      .field("M", &AI_Car::M)
      .field("Reset", &AI_Car::Reset)
      .field("MyOldPosition", &AI_Car::MyOldPosition).unit("m")
      .field("MyOldRotation", &AI_Car::MyOldRotation).unit("degrees")
      .field("Demage", &AI_Car::hitsLeft)
      .field("LifeAI", &AI_Car::LifeAI)
      .field("StuckTime", &AI_Car::StuckTime).range(1, 600).unit("s")
      .field("HoldBrake", &AI_Car::HoldBrake).range(0, 1e5).unit("N m")
      .field("StuckCheckPosition", &AI_Car::StuckCheckPosition).unit("m")
      .handler("ResetMe", &AI_Car::ResetMe)
      .handler("Ai_Fire", &AI_Car::Ai_Fire)
      .handler("BreakCar", &AI_Car::BreakCar);
}

}  // namespace tw::game
