#pragma once
// Drives the player's tank along the roads by the keys alone (gas, brake, steering): a way of
// junctions over the street grid to the target, followed by pure pursuit of its centre line,
// braking before each corner to the speed the tank can turn at, and a ring just behind reversed
// through. AI vehicles in front get a missile salvo when the cool-down allows and the gun
// otherwise.
#include <optional>
#include <vector>

#include "app/autoplay/street_grid.h"
#include "runtime/core/world.h"

namespace tw::app::autoplay {

// Distance in the ground plane.
float flat(Vec3 a, Vec3 b);

// What the tank can do on the road, measured by driving it (full gas, brake, full lock).
struct TankHandling {
  float brake = 7.0f;         // m/s^2 with the brake key held, with a margin
  float cornerSpeed = 9.0f;   // m/s at which a right-angle turn stays inside a junction
  // The speed to reach a corner of `degrees` at.
  float speedFor(float degrees) const;
  // The highest speed `metres` before a point that still brakes down to `then` there.
  float approachSpeed(float metres, float then) const;
};

class RoadDriver {
 public:
  static constexpr float kCruise = 35.0f;  // m/s on a clear straight

  explicit RoadDriver(World& w) : w_(w) {}

  // One frame's keys toward `target`, at most `cruise` m/s, arriving at `arrive` m/s. A target
  // just behind on the tank's line is reversed to unless `mustFace` (a run-up needs the nose
  // along the street): then the tank turns round first.
  void drive(Object& tank, Vec3 target, float cruise = kCruise, float arrive = 12.0f, bool mustFace = false);
  // The next `frames` frames reverse, turning away from the aim: off a wall the tank ran into.
  void backAway(int frames) { reversing_ = frames; }
  // An AI vehicle within a few metres that pins the tank: reverses away from one in front
  // (the gun and missiles on it all the while), drives out from under one behind or beside.
  // False when no vehicle is near. `otherWay`: the way away from it was tried and failed (a
  // wall there too): toward it instead, turning past it.
  bool unpin(Object& tank, bool otherWay = false);
  void release();  // every driving key up
  // The gun and missiles at AI vehicles in front; drive() calls it, a caller in the air may too.
  void fight(Object& tank);

  const StreetGrid& grid();
  // Whether the ground point lies within `margin` metres of a pond (the tank's game ends there).
  bool nearWater(Vec2 p, float margin);
  // The way the tank is following (ground plane), for the tests and the maps.
  const std::vector<Vec2>& way() const { return way_; }

 private:
  void key(const char* name, bool down);
  // One frame's keys toward the target (drive() then keeps them off the water).
  void steer(Object& tank, Vec3 target, float cruise, float arrive, bool mustFace);
  // Overrides the gas and brake keys where the way the tank rolls, or the key pressed from a
  // stop, would carry it into a pond before it could stop.
  void keepOffWater(Object& tank);
  struct Pond {
    Vec2 centre, half;  // ground plane, axis-aligned
  };
  // One frame of a turn round where a U-turn at speed would hit the kerbs: forward on full lock,
  // back on the other lock, forward again, until the nose points within a right angle of the
  // aim. False once it does (or when the aim is ahead anyway).
  bool threePointTurn(float error, float speed, bool forward);
  struct Obstacle {
    float lateral;  // metres, > 0: right of the tank's heading
    float ahead;
  };
  // The nearest AI vehicle or wreck in the tank's way, if any.
  std::optional<Obstacle> trafficAhead(Vec3 pos, Vec2 forward, float speed) const;
  // The nearest AI vehicle within gun range in front, and its distance.
  std::optional<float> vehicleInFront(Vec3 pos, Vec2 forward) const;

  World& w_;
  std::optional<StreetGrid> grid_;
  std::optional<std::vector<Pond>> ponds_;
  bool gas_ = false, brake_ = false;  // the keys steer() asked for this frame
  TankHandling handling_;
  std::vector<Vec2> way_;
  Vec3 wayTarget_{1e9f};
  int wayAge_ = 0;
  int reversing_ = 0;
  int noseToNose_ = 0;  // frames stopped right behind an obstacle
  int pullingAway_ = 0;  // frames of driving forward on full lock, out from a vehicle behind
  bool pullRight_ = true;
  int turnPhase_ = 0;     // 0 none, 1 forward on full lock, 2 back on the other lock
  double turnSince_ = 0;  // game time the phase began
  bool turnRight_ = true;
  bool missileKey_ = false;
};

}  // namespace tw::app::autoplay
