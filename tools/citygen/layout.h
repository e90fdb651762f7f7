#pragma once
// The city as plain data, before it becomes scene objects. The planners fill it, the tests read
// it, and only the emitter knows which components and fields express it in a scene file.
#include <string>
#include <vector>

#include "tools/citygen/road_grid.h"

namespace tw::citygen {

// A flat piece of ground with a collider; its top face is at center.y + size.y / 2.
struct GroundPiece {
  enum class Kind { Grass, Road, Crossing, Plaza, Pavement };
  std::string name;
  Kind kind = Kind::Road;
  V3 center{0.0};
  V3 size{1.0};       // before yaw
  double yaw = 0.0;   // degrees about y
};

// One building, drawn and collided as one box; center is at mid-height.
struct Building {
  std::string name;
  V3 center{0.0};
  V3 size{1.0};
  V3 tint{1.0};  // facade colour multiplier
};

// A wedge rising toward its local +z; center is the middle of its bounding box.
struct Ramp {
  std::string name;
  V3 center{0.0};
  V3 size{1.0};
  double yaw = 0.0;
};

// A water volume: entering it ends the run. center.y is the water surface.
struct Pond {
  V3 center{0.0};
  V3 size{1.0};  // x, depth of the trigger below and above the surface, z
};

struct Pose {
  V3 position{0.0};
  double yaw = 0.0;  // degrees about y, 0 = facing +z
};

struct CityLayout {
  double groundSize = 0.0;  // the grass plane is groundSize x groundSize
  std::vector<GroundPiece> ground;
  std::vector<Building> buildings;
  std::vector<Ramp> ramps;
  std::vector<Pond> ponds;
  Pose start;                     // where the player's tank starts every level
  std::vector<Pose> resetPoints;  // the first is the root of the reset path
};

enum class Colour { Plain, Red, Green, Yellow, Blue, Pink };
inline constexpr Colour kAllColours[] = {Colour::Plain, Colour::Red,  Colour::Green,
                                         Colour::Yellow, Colour::Blue, Colour::Pink};

struct Checkpoint {
  std::string name;
  Colour colour = Colour::Plain;
  bool counted = false;  // counts toward its level's target
  bool airborne = false;
  V3 position{0.0};
  double yaw = 0.0;
  RoadPos road;  // the road point under it
};

struct LevelCheckpoints {
  int level = 0;
  std::vector<Checkpoint> checkpoints;
};

// A closed loop of waypoints along road lanes; the first point is the group's root.
struct WaypointLoop {
  std::string name;
  bool motorbike = false;
  std::vector<V3> points;
};

}  // namespace tw::citygen
