#pragma once
// The road network: a square grid of straight roads crossing at right angles. Positions on it
// are (road, distance along the road), which makes shortest driving distances exact and cheap.
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace tw::citygen {

using V3 = glm::dvec3;

// A point on a road centre line. `alongX` roads run in x at z = line(index); the others run in z
// at x = line(index). `at` is the coordinate along the road.
struct RoadPos {
  bool alongX = true;
  int index = 0;
  double at = 0.0;
};

class RoadGrid {
 public:
  // `lines` road centre lines per axis, `spacing` metres apart, centred on the origin.
  RoadGrid(int lines, double spacing, double width);

  int lineCount() const { return static_cast<int>(lines_.size()); }
  double line(int index) const { return lines_[static_cast<std::size_t>(index)]; }
  double spacing() const { return spacing_; }
  double width() const { return width_; }
  double halfExtent() const { return lines_.back(); }  // the outermost road centre

  V3 crossing(int xIndex, int zIndex) const { return {line(xIndex), 0.0, line(zIndex)}; }
  V3 toWorld(const RoadPos& p, double height = 0.0) const;
  // Heading of the road in degrees about y (0 = +z, 90 = +x).
  static double yawOf(const RoadPos& p) { return p.alongX ? 90.0 : 0.0; }

  // Shortest driving distance over the grid between two road points (ground only).
  double drivingDistance(const RoadPos& a, const RoadPos& b) const;
  // Whether a ground point (x, z) lies on some road surface (crossings included).
  bool onRoad(double x, double z) const;

 private:
  // The crossings at both ends of the block-long stretch that holds `p`.
  void ends(const RoadPos& p, V3& first, V3& second) const;

  std::vector<double> lines_;
  double spacing_;
  double width_;
};

}  // namespace tw::citygen
