#pragma once
// An AI motorbike of the city's traffic: rides its waypoint loop at full throttle, steering the
// front wheel at the next waypoint, under 25 km/h (6 km/h near a waypoint). The visible chassis
// leans with the turn, the wheel meshes sit on the ground and spin, and a bike that has not
// moved for a check period goes back to its start. So does a bike that has lost its way: one
// that reached none of its waypoints for several check periods (pinned against the tank or a
// wall while it still creeps, riding a wheelie it cannot steer out of, circling a waypoint it
// missed), one that stands on its tail or nose (climbing a wall), and one that fell out of the
// world. No weapons, no collision handling.
#include <vector>

#include "runtime/core/routine.h"
#include "runtime/core/world.h"

namespace tw {
class Rigidbody;
class WheelCollider;
}  // namespace tw

namespace tw::game {

// Points (speed in km/h, torque factor), speed increasing; straight lines between them, flat
// beyond the ends; an empty curve gives 0.
using TorqueCurve = std::vector<Vec2>;
float evaluateCurve(const TorqueCurve& curve, float speed);

class DravikMotorcycleController : public Component {
 public:
  static constexpr float kTurnRadius = 5.0f;         // metres from a waypoint where TurnSpeed applies
  static constexpr float kBreakTorque = 30000.0f;    // N m, BreakCar on both wheels
  static constexpr float kMaxVerticalLean = 10.0f;   // degrees
  static constexpr float kMaxHorizontalLean = 50.0f; // degrees
  // A bike that reached none of its waypoints in this many check periods has lost its way.
  // Waypoints lie a few seconds apart even at the turning speed, so a bike on its way reaches
  // several in one period; four leaves a slow bike alone and still brings a lost one back
  // well within a minute.
  static constexpr int kLostPeriods = 4;
  static constexpr float kMaxRidingPitch = 35.0f;  // degrees; steeper is a bike up a wall
  static constexpr float kFallenBelow = 10.0f;     // metres under its start: out of the world

  Ref<Rigidbody> rigid;  // found on the bike's own object at start-up
  Ref<WheelCollider> FrontWheelCollider, RearWheelCollider;
  Ref<Object> FrontWheelTransform, RearWheelTransform;  // the visible wheel meshes
  Ref<Object> Fender;             // optional, follows the front wheel
  Ref<Object> SteeringHandlebar;  // optional, turned with the front wheel
  Ref<Object> COM;                // its local position, scaled, is the centre of mass
  Ref<Object> chassis;            // the visible body that leans

  float chassisVerticalLean = 4.0f;    // gain of the pitch lean
  float chassisHorizontalLean = 4.0f;  // gain of the roll lean
  float verticalLean = 0.0f, horizontalLean = 0.0f;  // degrees, current

  std::vector<TorqueCurve> engineTorqueCurve;  // one per gear, over km/h
  int currentGear = 0;                         // no gear change takes place
  float EngineTorque = 1500.0f;                // N m, peak motor torque
  float Brake = 2500.0f;                       // brake torque scale, N m
  float Speed = 0.0f;                          // km/h
  float maxSpeed = 180.0f;                     // km/h; the waypoint rule replaces it every step
  float motorInput = 0.0f;                     // -1 .. 1
  bool crashed = false;                        // throttle 0
  bool changingGear = false;                   // throttle only 0 or negative
  bool reversing = false;
  bool brakingNow = false;                     // output only
  float RotationValue1 = 0.0f, RotationValue2 = 0.0f;  // wheel mesh spin, degrees

  Ref<Object> pathGroup;              // root of the waypoint group
  std::vector<Ref<Object>> path;      // built at start-up
  int currentWaypoint = 0;            // the scene value is the start ("curentObj" in files)
  int DefaultValue = 0;
  float distance = 3.0f;              // metres: a waypoint this near counts as reached
  float maxsteer = 50.0f;             // degrees at full deflection
  float MaxSpeed = 25.0f;             // km/h away from a waypoint
  float TurnSpeed = 6.0f;             // km/h near a waypoint
  bool IsRunnable = true;
  bool Reset = true;                  // arms ResetMe
  Vec3 MyOldPosition{0.0f};
  Quat MyOldRotation = math::identity();
  Vec3 MyLastPosition{0.0f};
  float ResetTime = 10.0f;            // seconds between stuck checks

  void onStart() override;
  void onPhysicsStep() override;
  void onFrame() override;

  void ResetMe();
  void BreakCar();
  void Braking();
  void GetPath();
  void GetSteer();
  void Inputs();
  void Engine();
  void WheelAlign();
  void Lean();

  // Whether two positions count as the same for the stuck check: x and z rounded to two
  // decimals (halves to even) agree; height is not compared.
  static bool samePlace(Vec3 a, Vec3 b);
  // Whether the bike is in a pose it cannot ride on from: fallen out of the world, or pitched
  // so far that it climbs a wall or stands on one end.
  bool wrecked() const;

 private:
  Routine AccidentCheck();
  void applyCenterOfMass();
  void alignWheel(WheelCollider& wc, Object& mesh, float& rotation, Object* fender);

  // The way made since the last stuck check, for the lost-bike rule (not saved or hashed:
  // scenes and the console set none of it).
  bool reachedWaypoint_ = false;
  int periodsWithoutWaypoint_ = 0;
};

// Registers DravikMotorcycleController with its fields and handlers.
void registerMotorcycleControllerType(TypeRegistry& types);

}  // namespace tw::game
