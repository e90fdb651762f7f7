#pragma once
// The player tank's flight mode. On the ground the vehicle kit drives the tank and this only
// watches the speed; with the wings deployed and enough speed it takes over: gravity off, the
// kit frozen through its flying flag, forward flight at its own speed, turns from the flight
// stick, landing on city ground, propellers that spin and break, and the reset path.
#include <vector>

#include "game/vehicle/plane_visuals.h"
#include "runtime/core/world.h"
#include "runtime/physics/contact.h"

namespace tw {
class Animation;
class WheelCollider;
class UiRawImage;
struct WheelHit;
}  // namespace tw

namespace tw::game {

class weapons;

class CarPlane : public Component, public ContactListener {
 public:
  // Scene references.
  Ref<Object> ResetPoint;          // root of the reset path; it and its descendants are the points
  Ref<Animation> Flying;           // holds the clip "Take 001" that unfolds the wings
  Ref<WheelCollider> FrontLeftWheel, FrontRightWheel, RearLeftWheel, RearRightWheel;
  Ref<Object> JoyObject;           // the flight-stick knob; its local x, y are the deflection
  Ref<Object> mainJoyStics;        // the flight-stick panel, shown only in flight
  Ref<UiRawImage> planeimg;        // the plane-mode indicator on the plane button
  TextureName planegreen, planered;  // green while the wings are out, red otherwise
  std::vector<Ref<Object>> AfterBurnerArray;  // flames shown while the wings are out
  Ref<Object> GAMEOVER;            // the run-failed panel (water)
  Ref<weapons> Fire;               // the tank's weapons, reached by the fire buttons

  // Tuning.
  float MoveSkySpeed = 5.0f;     // current flight speed, m/s
  float MoveSkySpeedMax = 5.0f;  // approached while IsSpeedPlane is set
  float MoveSkySpeedMin = 5.0f;  // approached while IsSpeedPlane is clear
  bool IsSpeedPlane = false;     // accelerate (true) or decelerate in flight
  float brakeTorque = 1500.0f;   // N m on both rear wheels at take-off
  int TakeOffSpeed = 0;          // km/h

  // Run-time state.
  bool IsFan = false;       // wings deployed
  bool DestroyFan = false;  // propellers breakable (3 s after deployment)
  bool IsMainFan = false;   // main propeller broken
  bool IsTriger = false;    // climb-out over: auto-level and normal landing allowed
  float speed = 0.0f;       // km/h
  int CareerModePlayArea = 0;
  std::vector<Ref<Object>> path;  // reset points

  // The airborne flag, one value for the whole game, kept in its world.
  struct ClassWide {
    bool IsFlyCar = false;
  };
  static bool& IsFlyCar(World& w) { return w.classWide<ClassWide>().IsFlyCar; }
  bool& IsFlyCar() const { return IsFlyCar(world()); }

  static constexpr float kAltitudeCeiling = 25.0f;
  static constexpr const char* kWingClip = "Take 001";

  void onStart() override;
  void onFrame() override;
  void onCollisionEnter(const Collision& c) override;
  void onTriggerEnter(Collider& other) override;

  void PlaneTakeClick();
  void ResetCar();
  void ResetPlaneImage();
  void BurnerStart();
  void BurnerStop();
  void ItsHeadech();
  void getPathForReset();
  void FlyingWheelCheck();
  void LandingPlane1();
  void LandingPlane2();
  void CheckPointSound();

  const Ref<Object>& lastResetPoint() const { return lastReset_; }

 private:
  // The ways the tank comes back to the ground. All of them drop the flight state, show the red
  // indicator, hide the stick and give the body its gravity back; they differ in the rest.
  enum class Grounding {
    Reset,        // start of a run: only the flight state, nothing in the air to undo
    Retract,      // the player folds the wings: the clip runs back from its end
    WingsBroken,  // the main propeller broke: the wings are gone, no folding animation
    Touchdown,    // a normal landing on city ground: the clip runs back from where it is
  };
  void backToGround(Grounding how);
  Routine StartSkyFly();
  Routine FanFlag();
  void setBody(bool gravity, bool kinematic);
  void setKitFlying(bool flying);  // car controller's isFlying (if found) and the panel's isflying
  void showIndicator(const TextureName& t);
  void cancelRoutines();
  void autoLevel();
  void handleCheckpoint(Object& other, std::string_view tag);
  void handleWater();

  Ref<Object> lastReset_;
};

// Whether the run has ended in the water: the player's tank shows its run-failed panel. The
// modes' clocks stand still under it, so no times-up or out-of-fuel panel opens over it.
bool runEndedInWater(World& world);

void registerVehicleTypes(TypeRegistry& types);

// Registers CarPlane with its fields and handlers.
void registerCarPlaneType(TypeRegistry& types);

}  // namespace tw::game
