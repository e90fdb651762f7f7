#include "tools/citygen/ai_paths_plan.h"

#include <cmath>
#include <string>

#include "tools/citygen/rng.h"

namespace tw::citygen {
namespace {

// Points around the rectangle with corners a (min x, min z) and b (max x, max z), `step` apart,
// starting at corner a; clockwise seen from above (+x right, +z up) when `clockwise`.
std::vector<V3> rectangleLoop(V3 a, V3 b, double step, bool clockwise) {
  std::vector<V3> corners = {{a.x, a.y, a.z}, {a.x, a.y, b.z}, {b.x, a.y, b.z}, {b.x, a.y, a.z}};
  if (!clockwise) std::swap(corners[1], corners[3]);
  std::vector<V3> out;
  for (std::size_t k = 0; k < corners.size(); ++k) {
    const V3 from = corners[k], to = corners[(k + 1) % corners.size()];
    const int pieces = std::max(1, static_cast<int>(std::round(glm::length(to - from) / step)));
    for (int p = 0; p < pieces; ++p) out.push_back(from + (to - from) * (static_cast<double>(p) / pieces));
  }
  return out;
}

// Each corner but the first (the group's root) becomes two points `cut` metres before and after
// it, so a vehicle steering from point to point turns across the crossing instead of overshooting
// the corner into the kerb.
std::vector<V3> cutCorners(const std::vector<V3>& loop, double cut) {
  std::vector<V3> out;
  const std::size_t n = loop.size();
  for (std::size_t k = 0; k < n; ++k) {
    const V3 prev = loop[(k + n - 1) % n], here = loop[k], next = loop[(k + 1) % n];
    const V3 in = glm::normalize(here - prev), outDir = glm::normalize(next - here);
    const bool corner = glm::dot(in, outDir) < 0.5;
    if (!corner || k == 0) {
      out.push_back(here);
      continue;
    }
    out.push_back(here - in * cut);
    out.push_back(here + outDir * cut);
  }
  return out;
}

}  // namespace

std::vector<WaypointLoop> planTraffic(const RoadGrid& grid, std::uint64_t seed, const TrafficShape& shape) {
  Rng rng(seed);
  std::vector<WaypointLoop> loops;
  const int blocks = grid.lineCount() - 1;
  auto add = [&](const std::string& name, bool bike, int span) {
    const int i = rng.below(blocks - span + 1), j = rng.below(blocks - span + 1);
    const int i2 = i + span + (bike ? rng.below(2) : 0), j2 = j + span;
    const int ci2 = std::min(i2, blocks);
    // Cars ride inside the rectangle of road centres (clockwise keeps the block on their right);
    // bikes ride outside it (anticlockwise).
    const double inset = bike ? -shape.laneOffset : shape.laneOffset;
    const V3 a{grid.line(i) + inset, shape.height, grid.line(j) + inset};
    const V3 b{grid.line(ci2) - inset, shape.height, grid.line(j2) - inset};
    loops.push_back({name, bike, cutCorners(rectangleLoop(a, b, shape.waypointStep, !bike), shape.cornerCut)});
  };
  for (int k = 0; k < shape.carLoops; ++k) add("CarLoop" + std::to_string(k + 1), false, 1 + rng.below(2));
  for (int k = 0; k < shape.bikeLoops; ++k) add("BikeLoop" + std::to_string(k + 1), true, 2);
  return loops;
}

}  // namespace tw::citygen
