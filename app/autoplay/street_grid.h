#pragma once
// The city's streets as a graph the autopilot routes over: junctions where two roads cross and
// the straight stretches between them. It is read from the city's own ground pieces (a square
// "Crossing" slab at every junction, a road slab along every stretch), so it is exactly the
// asphalt the tank can drive and turn on, not a walking mesh that cuts over pavements.
#include <optional>
#include <vector>

#include "runtime/core/world.h"

namespace tw::app::autoplay {

class StreetGrid {
 public:
  struct Stretch {
    int a = 0, b = 0;  // junction indices
  };

  // The junctions and stretches of the city in `w` (empty when it has none).
  static StreetGrid fromWorld(const World& w);
  // A grid from plain data: junction centres (ground plane, x and z), stretches between them,
  // and the width of the roads.
  StreetGrid(std::vector<Vec2> junctions, std::vector<Stretch> stretches, float roadWidth);
  StreetGrid() = default;

  bool empty() const { return stretches_.empty(); }
  float roadWidth() const { return width_; }
  const std::vector<Vec2>& junctions() const { return junctions_; }
  const std::vector<Stretch>& stretches() const { return stretches_; }

  // The nearest point on a road's centre line: which stretch, the point, and how far `p` lies
  // from it.
  struct OnRoad {
    int stretch = -1;
    Vec2 point{0.0f};
    float off = 1e9f;
  };
  OnRoad nearest(Vec2 p) const;
  // Whether the ground point lies on a road or a junction, `margin` metres inside its edges.
  bool onRoad(Vec2 p, float margin = 0.0f) const;
  // How far a road runs straight from `p` in direction `dir` (unit, along a road) before it
  // ends at the city's edge; a junction it crosses does not end it.
  float straightRun(Vec2 p, Vec2 dir) const;

  // The way over the roads from `from`, the tank facing `heading`, to `to`: the points to
  // drive through, junction centres, then the road point abreast of `to`, then `to` itself.
  // A stretch entered backwards costs `turnAround` metres more (the U-turn), a turn at a
  // junction `perTurn` metres (the braking and speeding up again).
  std::vector<Vec2> route(Vec2 from, Vec2 heading, Vec2 to, float turnAround = 60.0f, float perTurn = 25.0f) const;
  // The driving length of a route from `from` through its points.
  static float length(Vec2 from, const std::vector<Vec2>& points);

 private:
  std::vector<Vec2> junctions_;
  std::vector<Stretch> stretches_;
  std::vector<std::vector<int>> links_;  // per junction: the stretches that meet there
  float width_ = 14.0f;
};

}  // namespace tw::app::autoplay
