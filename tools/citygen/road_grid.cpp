#include "tools/citygen/road_grid.h"

#include <algorithm>
#include <cmath>

namespace tw::citygen {

RoadGrid::RoadGrid(int lines, double spacing, double width) : spacing_(spacing), width_(width) {
  const double first = -spacing * (lines - 1) / 2.0;
  for (int i = 0; i < lines; ++i) lines_.push_back(first + spacing * i);
}

V3 RoadGrid::toWorld(const RoadPos& p, double height) const {
  return p.alongX ? V3{p.at, height, line(p.index)} : V3{line(p.index), height, p.at};
}

void RoadGrid::ends(const RoadPos& p, V3& first, V3& second) const {
  const int last = lineCount() - 1;
  const int lo = std::clamp(static_cast<int>(std::floor((p.at - lines_.front()) / spacing_)), 0, last - 1);
  if (p.alongX) {
    first = crossing(lo, p.index);
    second = crossing(lo + 1, p.index);
  } else {
    first = crossing(p.index, lo);
    second = crossing(p.index, lo + 1);
  }
}

double RoadGrid::drivingDistance(const RoadPos& a, const RoadPos& b) const {
  // Along one road the straight run is shortest.
  if (a.alongX == b.alongX && a.index == b.index) return std::abs(a.at - b.at);
  // Otherwise leave through one end of a's stretch and arrive through one end of b's; between
  // crossings of a complete grid the distance is the Manhattan distance.
  const V3 pa = toWorld(a), pb = toWorld(b);
  V3 ea[2], eb[2];
  ends(a, ea[0], ea[1]);
  ends(b, eb[0], eb[1]);
  double best = 1e300;
  for (const V3& x : ea)
    for (const V3& y : eb) {
      const double d = std::abs(pa.x - x.x) + std::abs(pa.z - x.z) + std::abs(x.x - y.x) + std::abs(x.z - y.z) +
                       std::abs(y.x - pb.x) + std::abs(y.z - pb.z);
      best = std::min(best, d);
    }
  return best;
}

bool RoadGrid::onRoad(double x, double z) const {
  const double half = width_ / 2.0, limit = halfExtent() + half;
  if (std::abs(x) > limit || std::abs(z) > limit) return false;
  for (double c : lines_)
    if (std::abs(x - c) <= half || std::abs(z - c) <= half) return true;
  return false;
}

}  // namespace tw::citygen
