#pragma once
// Drives the player's tank along the roads by the keys alone (gas, brake, steering): a path
// over the navigation mesh to the target, corner by corner, slowing for turns and for the last
// metres before a ring.
#include <optional>
#include <vector>

#include "runtime/core/world.h"

namespace tw::app::autoplay {

// Distance in the ground plane.
float flat(Vec3 a, Vec3 b);

class RoadDriver {
 public:
  static constexpr float kCruise = 35.0f;  // m/s on a clear straight

  explicit RoadDriver(World& w) : w_(w) {}

  // One frame's keys toward `target`, at most `cruise` m/s.
  void drive(Object& tank, Vec3 target, float cruise = kCruise);
  // The next `frames` frames reverse, turning away from the aim: off a wall the tank ran into.
  void backAway(int frames) { reversing_ = frames; }
  void release();  // every driving key up

 private:
  void key(const char* name, bool down);
  struct Obstacle {
    float lateral;  // metres, > 0: right of the tank's heading
  };
  // The nearest AI vehicle or wreck in the tank's way, if any.
  std::optional<Obstacle> trafficAhead(Vec3 pos, Vec2 forward, float speed) const;
  bool vehicleInFront(Vec3 pos, Vec2 forward) const;  // within missile range, ahead

  World& w_;
  std::vector<Vec3> path_;
  Vec3 pathTarget_{1e9f};
  int pathAge_ = 0;
  int reversing_ = 0;
  bool missileKey_ = false;
};

}  // namespace tw::app::autoplay
