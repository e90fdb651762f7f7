#pragma once
// An AI ground vehicle: it patrols its waypoint loop on four wheels, chases the player's tank on
// the navigation mesh once the tank is within 40 m and lets it go at 75 m, fires its gun every
// 0.5 s while the tank is between 2 and 25 m away, and goes back to its start pose after its
// 25th bullet hit or at once when a missile hits it. A patrolling vehicle that has made less
// than a metre of way in `StuckTime` seconds (wedged on a kerb, against a wreck, turned over) is
// put back at its start on its loop. It never leaves the scene.
#include <vector>

#include "runtime/core/world.h"
#include "runtime/physics/contact.h"

namespace tw {
class NavAgent;
class Rigidbody;
class WheelCollider;
}  // namespace tw

namespace tw::game {

class LookPlayer;

class AI_Car : public Component, public ContactListener {
 public:
  // Patrol.
  Ref<Object> pathGroup;              // root of the waypoint group (waypoint 0)
  std::vector<Ref<Object>> path;      // built at start-up
  int currentWaypoint = 0;            // the scene value is the first one ("curentObj" in files)
  int DefaultValue = 0;               // currentWaypoint at start-up; a reset returns to it
  float distance = 4.0f;              // within this a waypoint counts as reached
  float maxsteer = 50.0f;             // degrees at full deflection
  float maxTorque = 20.0f;            // rear-wheel motor torque under the speed limit ("maxTroque")
  float overSpeedBrakeTorque = 100.0f;  // rear-wheel brake torque over the speed limit ("decellarationSpeed")
  float MaxSpeed = 25.0f;             // km/h away from the point steered at
  float TurnSpeed = 6.0f;             // km/h within 5 m of it
  float topSpeed = 25.0f;             // the current limit, km/h
  float speed = 0.0f;                 // km/h
  Ref<WheelCollider> FrontLeftWheel, FrontRightWheel, RearLeftWheel, RearRightWheel;
  Ref<Rigidbody> MyCarRB;
  Vec3 centerofMass1{0.0f};

  // Gun.
  Ref<Object> Gun_EndPosition;
  Ref<Object> Bullet;
  float ForceShoot = 5000.0f;
  Ref<Object> Muzzle;
  float MuzzleLifeTime = 0.2f;
  double nxt = 0.0;
  Ref<game::LookPlayer> LookPlayer;

  // Chase.
  Ref<NavAgent> Agent;
  Ref<Object> Target;   // the player's tank
  float Distance = 0.0f;
  bool Chase = true;    // true while patrolling
  bool IsRunnable = true;
  int M = 0;            // 5 after a near frame, 0 after a chase step, 1000 after the return reset
  bool Reset = true;
  Vec3 MyOldPosition{0.0f};
  Quat MyOldRotation{1, 0, 0, 0};
  int hitsLeft = 25;  // hits it takes before it breaks down ("Demage" in files)
  int LifeAI = 100;
  float StuckTime = 10.0f;        // seconds of game time between stuck checks, 1..600
  float HoldBrake = 400.0f;       // N m on every wheel while it stands near the tank: holds it, a tank shoves it
  Vec3 StuckCheckPosition{0.0f};  // where the last check found it

  static constexpr float kChaseFrom = 40.0f;
  static constexpr float kPatrolFrom = 75.0f;
  static constexpr float kFireNear = 2.0f, kFireFar = 25.0f;
  static constexpr float kFreezeWithin = 5.0f;
  static constexpr float kSlowWithin = 5.0f;
  static constexpr double kFireInterval = 0.5;
  static constexpr double kTargetDelay = 0.5;
  static constexpr double kResetDelay = 0.1;
  static constexpr int kHitBudget = 25;
  static constexpr float kStuckWithin = 1.0f;  // metres of way per check that count as stuck

  void onStart() override;
  void onFrame() override;
  void onCollisionEnter(const Collision& c) override;

  void ResetMe();
  void Ai_Fire();
  void BreakCar();
  void GetPath();
  void GetSteer();
  void GetSteerFor_Ai();
  void RunJeep();

 private:
  Routine Set_Target();
  Routine StuckCheck();
  void steerToward(Vec3 point);
  void setAgent(bool on);
  void setSteer(float degrees);
  void holdStill();  // engine off, brakes on, no path: the stop near the tank
};

// Registers AI_Car with its fields and handlers.
void registerAiCarType(TypeRegistry& types);

}  // namespace tw::game
