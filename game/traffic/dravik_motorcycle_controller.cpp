/*
 * Rides a motorcycle round a loop of waypoints using wheel colliders. Each physics step first
 * checks for a wreck, then picks steering and a speed limit, sets the throttle, and turns both
 * into motor and brake torque; the order matters because each stage reads what the one before it
 * wrote. Each frame then places the wheel meshes and leans the chassis to match the physics. A
 * separate routine watches for a bike that makes no progress and shares ResetMe with the wreck
 * check.
 */
#include "game/traffic/dravik_motorcycle_controller.h"

#include <algorithm>
#include <cmath>

#include "game/state/vocabulary.h"
#include "runtime/core/reflection.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/physics_world.h"
#include "runtime/physics/rigidbody.h"
#include "runtime/physics/wheel_collider.h"

namespace tw::game {

// Linear between neighbouring points and flat beyond both ends, so the points must be sorted by
// rising speed. With (0, 1) and (100, 0.5), a speed of 50 gives 0.75. An empty curve gives 0.
float evaluateCurve(const TorqueCurve& curve, float speed) {
  if (curve.empty()) return 0.0f;
  if (speed <= curve.front().x) return curve.front().y;
  for (std::size_t i = 1; i < curve.size(); ++i) {
    const Vec2 a = curve[i - 1], b = curve[i];
    if (speed <= b.x) return b.x > a.x ? a.y + (b.y - a.y) * (speed - a.x) / (b.x - a.x) : b.y;
  }
  return curve.back().y;
}

bool DravikMotorcycleController::samePlace(Vec3 a, Vec3 b) {
  // nearbyint rounds halves to even in the default rounding mode.
  const auto r = [](float v) { return std::nearbyint(static_cast<double>(v) * 100.0); };
  // Compares x and z on a grid of whole centimetres and ignores height, so a bike bobbing on its
  // suspension still counts as standing. 1.226 and 1.234 both round to 123 and match.
  return r(a.x) == r(b.x) && r(a.z) == r(b.z);
}

void DravikMotorcycleController::onStart() {
  rigid = object().getComponent<Rigidbody>();
  if (Rigidbody* body = rigid.get()) {
    body->freezeRotationZ = true;
    applyCenterOfMass();
    body->maxAngularVelocity = 2.0f;
  }
  // This pose is where ResetMe returns the bike, and its height is the level wrecked() measures a
  // fall from.
  MyOldPosition = transform().position();
  MyOldRotation = transform().rotation();
  GetPath();
  MyLastPosition = transform().position();
  startRoutine("AccidentCheck", AccidentCheck());
  // The waypoint index the bike starts with becomes the one each reset goes back to.
  DefaultValue = currentWaypoint;
}

void DravikMotorcycleController::applyCenterOfMass() {
  Rigidbody* body = rigid.get();
  const Object* com = COM.get();
  // The marker's local position is scaled by the bike's own scale. Lean repeats this each frame,
  // so a marker that moves is followed; without a marker the body keeps its centre of mass.
  if (body && com) body->centerOfMass = com->transform().localPosition() * transform().localScale();
}

// The group object itself comes first, followed by its descendants, so an active group root is a
// waypoint too. Inactive objects and the bike itself are left out. Without a group the path stays
// empty and GetSteer returns early.
void DravikMotorcycleController::GetPath() {
  path.clear();
  Object* root = pathGroup.get();
  if (!root) return;
  const auto add = [&](Object& o) {
    if (&o != &object() && o.activeInHierarchy()) path.emplace_back(&o);
  };
  add(*root);
  root->forEachDescendant(add);
}

bool DravikMotorcycleController::wrecked() const {
  const Vec3 p = transform().position();
  // Measured from the start height, so a route must not descend more than kFallenBelow under its
  // starting point.
  if (p.y < MyOldPosition.y - kFallenBelow) return true;
  // The pitch of the forward axis: the rider keeps the roll at 0, so this is the lean
  // forward or back that no street of the city asks for.
  const Vec3 f = transform().forward();
  // The absolute value treats nose up and nose down alike. A forward axis of (0, 0.5, 0.866) gives
  // 30 degrees, and a vertical one gives 90 without a division by zero.
  const float pitch = glm::degrees(std::atan2(std::fabs(f.y), std::hypot(f.x, f.z)));
  return pitch > kMaxRidingPitch;
}

void DravikMotorcycleController::onPhysicsStep() {
  // A bike that fell through the ground would fall for ever, and one up a wall would stand
  // inside the building when it comes to rest: back to the start at once (ResetMe honours
  // a disarmed Reset).
  if (wrecked()) ResetMe();
  // Comes after the wreck check because ResetMe sets IsRunnable: a stopped bike that is wrecked
  // gets reset and drives on in the same step.
  if (!IsRunnable) return;
  GetSteer();
  Inputs();
  Engine();
  Braking();
}

void DravikMotorcycleController::onFrame() {
  WheelAlign();
  Lean();
}

void DravikMotorcycleController::GetSteer() {
  if (path.empty()) return;
  // An index outside the path, for instance one set in the scene, restarts the loop at the first
  // waypoint.
  if (currentWaypoint < 0 || currentWaypoint >= static_cast<int>(path.size())) currentWaypoint = 0;
  const Object* target = path[static_cast<std::size_t>(currentWaypoint)].get();
  if (!target) return;
  Vec3 w = target->transform().position();
  // The waypoint is brought to the bike's height, so a marker placed high or low does not inflate
  // the distance or weaken the steering.
  w.y = transform().position().y;
  const Vec3 rel = transform().inverseTransformPoint(w);
  const float len = glm::length(rel);
  // rel.x / len is the sine of the angle to the target. A waypoint 3 to the right and 4 ahead has
  // length 5, so the wheel turns 0.6 of maxsteer: 18 degrees if that is 30. The zero check covers
  // standing exactly on the waypoint.
  if (WheelCollider* front = FrontWheelCollider.get()) front->steerAngle = len > 0.0f ? maxsteer * rel.x / len : 0.0f;
  if (len <= distance) {
    // Tells AccidentCheck that the bike is making progress; that routine clears the flag once per
    // period.
    reachedWaypoint_ = true;
    ++currentWaypoint;
    if (currentWaypoint >= static_cast<int>(path.size())) currentWaypoint = 0;
  }
  // len still belongs to the waypoint aimed at when the step began, so after an advance the new
  // target affects the limit from the next step.
  maxSpeed = len <= kTurnRadius ? TurnSpeed : MaxSpeed;
}

void DravikMotorcycleController::Inputs() {
  Rigidbody* body = rigid.get();
  if (!body) return;
  // Metres per second to km/h: 10 m/s is 36. The limits and the torque curves are in km/h as well.
  Speed = glm::length(body->velocity()) * 3.6f;
  const Vec3 e = transform().euler();
  transform().setEuler(Vec3(e.x, e.y, 0.0f));  // upright: no roll of the body itself
  // A crash takes precedence over a gear change. With zero throttle, Braking then applies its
  // light drag.
  if (crashed) {
    motorInput = 0.0f;
    reversing = false;
  } else if (changingGear) {
    // Takes away any forward throttle: the usual 1 becomes 0, while a negative input is kept.
    motorInput = std::clamp(motorInput, -1.0f, 0.0f);
    reversing = motorInput < 0.0f && glm::dot(body->velocity(), transform().forward()) < 0.0f;
  } else {
    motorInput = 1.0f;  // the rider always runs flat out; the speed limits do the rest
    reversing = false;
  }
}

void DravikMotorcycleController::Engine() {
  WheelCollider* rear = RearWheelCollider.get();
  if (!rear) return;
  // Over the limit the motor is only cut, not braked, so the bike coasts down to the speed for a
  // turn.
  if (Speed > maxSpeed) {
    rear->motorTorque = 0.0f;
  } else if (!reversing && !changingGear) {
    const bool hasCurve = currentGear >= 0 && currentGear < static_cast<int>(engineTorqueCurve.size());
    // A gear without a curve gives a factor of 0 and so no drive. Otherwise the factor scales the
    // engine torque: 200 N m at full throttle and 0.75 gives 150.
    const float factor = hasCurve ? evaluateCurve(engineTorqueCurve[static_cast<std::size_t>(currentGear)], Speed) : 0.0f;
    rear->motorTorque = EngineTorque * std::clamp(motorInput, 0.0f, 1.0f) * factor;
  }
  // Written last so that it overrides the result above. motorInput is negative here, so 200 N m at
  // -1 gives -40, and from 10 km/h on there is no push at all.
  if (reversing) rear->motorTorque = Speed < 10.0f ? EngineTorque * motorInput / 5.0f : 0.0f;
}

void DravikMotorcycleController::Braking() {
  WheelCollider* front = FrontWheelCollider.get();
  WheelCollider* rear = RearWheelCollider.get();
  float frontBrake = 0.0f, rearBrake = 0.0f;
  brakingNow = false;
  // With Brake at 500, near-zero input drags each wheel with 20. Input of -1 while not yet
  // reversing brakes the front with 100 and the rear with 500. In the remaining cases both brakes
  // are released.
  if (std::fabs(motorInput) <= 0.05f) {
    frontBrake = rearBrake = Brake / 25.0f;
  } else if (motorInput < 0.0f && !reversing) {
    brakingNow = true;
    frontBrake = Brake * std::fabs(motorInput) / 5.0f;
    rearBrake = Brake * std::fabs(motorInput);
  }
  if (front) front->brakeTorque = frontBrake;
  if (rear) rear->brakeTorque = rearBrake;
}

// Holds only while IsRunnable is false, since Braking rewrites both brake torques on every running
// step.
void DravikMotorcycleController::BreakCar() {
  if (WheelCollider* front = FrontWheelCollider.get()) front->brakeTorque = kBreakTorque;
  if (WheelCollider* rear = RearWheelCollider.get()) rear->brakeTorque = kBreakTorque;
}

void DravikMotorcycleController::Lean() {
  Rigidbody* body = rigid.get();
  Object* leaning = chassis.get();
  if (!body || !leaning) return;
  const float dt = time().delta();
  const auto interpolate = [](float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); };
  const Vec3 w = body->angularVelocity();
  const Vec3 wLocal = transform().inverseTransformDirection(w);
  const Vec3 vLocal = transform().inverseTransformDirection(body->velocity());
  // Eases towards the target by a share of the remaining gap: a 0.02 s frame covers 10 percent
  // here and 6 percent for the sideways lean. The share is capped at 1, so a long frame cannot
  // overshoot.
  verticalLean = std::clamp(interpolate(verticalLean, wLocal.x * chassisVerticalLean, 5.0f * dt), -kMaxVerticalLean,
                            kMaxVerticalLean);
  const float s = vLocal.z > 0.0f ? -1.0f : 1.0f;  // into the turn forward, the other way backward
  horizontalLean = std::clamp(interpolate(horizontalLean, chassisHorizontalLean * s * wLocal.y, 3.0f * dt),
                              -kMaxHorizontalLean, kMaxHorizontalLean);
  const Quat q = leaning->transform().localRotation();
  leaning->transform().setLocalEuler(Vec3(verticalLean, q.y + w.z, horizontalLean));
  applyCenterOfMass();
}

// Casts a ray down from the wheel's centre to find the ground. With radius 0.3, suspension 0.2 and
// scale 1 it reaches 0.5; ground at 0.4 puts the mesh centre 0.1 below the origin, and with no hit
// the wheel hangs at its full 0.2.
void DravikMotorcycleController::alignWheel(WheelCollider& wc, Object& mesh, float& rotation, Object* fender) {
  Transform& t = wc.transform();
  const float scaleY = transform().localScale().y;
  const Vec3 up = t.up();
  const Vec3 origin = t.transformPoint(wc.center);
  const float reach = (wc.suspensionDistance + wc.radius) * scaleY;
  const int bikeLayer = world().layerIndex(layers::kBike);
  PhysicsWorld* physics = world().system<PhysicsWorld>();
  const std::optional<RaycastHit> hit = physics ? physics->raycast(origin, -up, reach) : std::nullopt;
  if (hit && hit->collider) {
    // Another bike (or this one's own collider) is not ground: leave the mesh where it was.
    if (bikeLayer < 0 || hit->collider->object().layer() != bikeLayer) {
      mesh.transform().setPosition(hit->point + up * (wc.radius * scaleY));
      if (fender) fender->transform().setPosition(hit->point + up * ((wc.radius + wc.suspensionDistance) * scaleY));
    }
  } else {
    mesh.transform().setPosition(origin - up * (wc.suspensionDistance * scaleY));
  }
  // One turn per minute is 6 degrees per second, so 100 rpm over 0.02 s adds 12 degrees. The sum
  // lives in the caller's member, one for each wheel.
  rotation += wc.rpm() * 6.0f * time().delta();
  const Quat cr = t.rotation();
  mesh.transform().setRotation(cr * math::fromEuler(Vec3(rotation, wc.steerAngle, cr.z)));
}

void DravikMotorcycleController::WheelAlign() {
  WheelCollider* front = FrontWheelCollider.get();
  WheelCollider* rear = RearWheelCollider.get();
  Object* fender = Fender.get();
  if (front)
    if (Object* mesh = FrontWheelTransform.get()) alignWheel(*front, *mesh, RotationValue1, fender);
  // Only the front wheel carries the fender, so the rear passes none.
  if (rear)
    if (Object* mesh = RearWheelTransform.get()) alignWheel(*rear, *mesh, RotationValue2, nullptr);
  // The handlebar and fender take their turn from the front collider's steering angle, so without
  // that collider they stay as they are.
  if (!front) return;
  const Quat cr = front->transform().rotation();
  const Quat turned = cr * math::fromEuler(Vec3(0.0f, front->steerAngle, cr.z));
  if (Object* bar = SteeringHandlebar.get()) bar->transform().setRotation(turned);
  if (fender) fender->transform().setRotation(turned);
}

Routine DravikMotorcycleController::AccidentCheck() {
  for (;;) {
    co_await waitSeconds(ResetTime);
    // One waypoint reached during the period clears the count; otherwise it grows by one until
    // kLostPeriods forces a reset.
    periodsWithoutWaypoint_ = reachedWaypoint_ ? 0 : periodsWithoutWaypoint_ + 1;
    reachedWaypoint_ = false;
    // Standing still is the plain case; a bike that moves but makes no way along its loop
    // (it creeps against an obstacle, or rides on where its front wheel cannot steer) would
    // otherwise never come back.
    if (samePlace(transform().position(), MyLastPosition) || periodsWithoutWaypoint_ >= kLostPeriods) ResetMe();
    // Taken after a possible reset, so the next period is measured from where the bike now stands.
    MyLastPosition = transform().position();
  }
}

void DravikMotorcycleController::ResetMe() {
  // With Reset off nothing changes here, neither the pose nor the progress count, for both the
  // automatic checks and the registered handler.
  if (!Reset) return;
  transform().setPositionAndRotation(MyOldPosition, MyOldRotation);
  // Back at the start at rest: a bike flung away by a crash would otherwise keep that motion.
  if (Rigidbody* body = rigid.get()) {
    body->setVelocity(Vec3(0.0f));
    body->setAngularVelocity(Vec3(0.0f));
  }
  IsRunnable = true;
  // The target must go back along with the pose, or the bike would set off from the start towards
  // a waypoint far along the loop. Clearing the progress count gives it full periods again.
  currentWaypoint = DefaultValue;
  reachedWaypoint_ = false;
  periodsWithoutWaypoint_ = 0;
}

void registerMotorcycleControllerType(TypeRegistry& types) {
  using B = DravikMotorcycleController;
  constexpr double kMostTorque = 1e7;  // N m
  // Keep the order of the fields, because the state hash reads them in the order they are
  // registered. The index currentWaypoint is registered as "curentObj".
  types.add<B>("DravikMotorcycleController")
      .field("rigid", &B::rigid)
      .field("FrontWheelCollider", &B::FrontWheelCollider)
      .field("RearWheelCollider", &B::RearWheelCollider)
      .field("FrontWheelTransform", &B::FrontWheelTransform)
      .field("RearWheelTransform", &B::RearWheelTransform)
      .field("Fender", &B::Fender)
      .field("SteeringHandlebar", &B::SteeringHandlebar)
      .field("COM", &B::COM)
      .field("chassis", &B::chassis)
      .field("chassisVerticalLean", &B::chassisVerticalLean).range(0, 100)
      .field("chassisHorizontalLean", &B::chassisHorizontalLean).range(0, 100)
      .field("verticalLean", &B::verticalLean).unit("degrees")
      .field("horizontalLean", &B::horizontalLean).unit("degrees")
      .field("engineTorqueCurve", &B::engineTorqueCurve).unit("[km/h, N m]")
      .field("currentGear", &B::currentGear).range(0, 100)
      .field("EngineTorque", &B::EngineTorque).range(0, kMostTorque).unit("N m")
      .field("Brake", &B::Brake).range(0, kMostTorque).unit("N m")
      .field("Speed", &B::Speed).range(-2000, 2000).unit("km/h")
      .field("maxSpeed", &B::maxSpeed).range(0, 2000).unit("km/h")
      .field("motorInput", &B::motorInput).range(-1, 1)
      .field("crashed", &B::crashed)
      .field("changingGear", &B::changingGear)
      .field("reversing", &B::reversing)
      .field("brakingNow", &B::brakingNow)
      .field("RotationValue1", &B::RotationValue1).unit("degrees")
      .field("RotationValue2", &B::RotationValue2).unit("degrees")
      .field("pathGroup", &B::pathGroup)
      .field("path", &B::path)
      .field("curentObj", &B::currentWaypoint)
      .field("DefaultValue", &B::DefaultValue)
      .field("distance", &B::distance).range(0, 1000).unit("m")
      .field("maxsteer", &B::maxsteer).range(0, 90).unit("degrees")
      .field("MaxSpeed", &B::MaxSpeed).range(0, 2000).unit("km/h")
      .field("TurnSpeed", &B::TurnSpeed).range(0, 2000).unit("km/h")
      .field("IsRunnable", &B::IsRunnable)
      .field("Reset", &B::Reset)
      .field("MyOldPosition", &B::MyOldPosition).unit("m")
      .field("MyOldRotation", &B::MyOldRotation).unit("degrees")
      .field("MyLastPosition", &B::MyLastPosition).unit("m")
      .field("ResetTime", &B::ResetTime).range(0, 3600).unit("s")
      .handler("ResetMe", &B::ResetMe)
      .handler("BreakCar", &B::BreakCar);
}

}  // namespace tw::game
