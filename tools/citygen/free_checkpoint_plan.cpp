#include "tools/citygen/free_checkpoint_plan.h"

#include <algorithm>
#include <cmath>

#include "tools/citygen/city_plan.h"
#include "tools/citygen/rng.h"

namespace tw::citygen {
namespace {

constexpr double kCrossingClearance = 10.0;  // rings on a stretch, not in a junction

class Placer {
 public:
  Placer(const RoadGrid& grid, const CityLayout& city, const V3& start, const FreeCheckpointShape& shape, Rng& rng)
      : grid_(grid), city_(city), start_(start), shape_(shape), rng_(rng) {}

  bool clear(const V3& p) const {
    auto flat = [](V3 v) { return V3{v.x, 0.0, v.z}; };
    if (glm::length(flat(p - start_)) < shape_.keepClearOfStart) return false;
    for (const FreeCheckpoint& c : out_)
      if (glm::length(flat(c.ring.position - p)) < shape_.minSeparation) return false;
    return true;
  }

  // A point on a random stretch of road, clear of the crossings.
  RoadPos roadPoint() {
    const bool alongX = rng_.chance(0.5);
    const int index = rng_.below(grid_.lineCount());
    const int stretch = rng_.below(grid_.lineCount() - 1);
    const double at = grid_.line(stretch) + rng_.range(kCrossingClearance, grid_.spacing() - kCrossingClearance);
    return {alongX, index, at};
  }

  // Buildings low enough that a ring over the roof still sits under the ceiling.
  std::vector<const Building*> lowBuildings() const {
    std::vector<const Building*> low;
    for (const Building& b : city_.buildings)
      if (roofTop(b) + shape_.roofClearance <= shape_.highestCentre) low.push_back(&b);
    return low;
  }
  static double roofTop(const Building& b) { return b.center.y + b.size.y / 2.0 + 0.5; }  // the roof slab included

  bool place(FreePlace where, Colour colour, const std::vector<const Building*>& low) {
    for (int attempt = 0; attempt < 400; ++attempt) {
      FreeCheckpoint c;
      c.place = where;
      c.ring.colour = colour;
      c.ring.counted = false;
      if (where == FreePlace::Roof) {
        const Building& b = *low[static_cast<std::size_t>(rng_.below(static_cast<int>(low.size())))];
        c.ring.position = {b.center.x, roofTop(b) + shape_.roofClearance, b.center.z};
        c.ring.yaw = rng_.chance(0.5) ? 0.0 : 90.0;
        c.ring.airborne = true;
      } else {
        const RoadPos at = roadPoint();
        const bool air = where == FreePlace::Air;
        const double lane = air ? 0.0 : rng_.range(-2.5, 2.5);
        const double height = air ? rng_.range(shape_.airMin, shape_.airMax) : shape_.groundHeight;
        c.ring.road = at;
        c.ring.yaw = RoadGrid::yawOf(at);
        c.ring.airborne = air;
        c.ring.position = grid_.toWorld(at, height) + (at.alongX ? V3{0.0, 0.0, lane} : V3{lane, 0.0, 0.0});
      }
      if (!clear(c.ring.position)) continue;
      out_.push_back(c);
      return true;
    }
    return false;  // a crowded city: one ring fewer rather than two on top of each other
  }

  std::vector<FreeCheckpoint> take() { return std::move(out_); }

 private:
  const RoadGrid& grid_;
  const CityLayout& city_;
  V3 start_;
  const FreeCheckpointShape& shape_;
  Rng& rng_;
  std::vector<FreeCheckpoint> out_;
};

}  // namespace

std::vector<FreeCheckpoint> planFreeCheckpoints(const RoadGrid& grid, const CityLayout& city, const V3& start,
                                                std::uint64_t seed, const FreeCheckpointShape& shape) {
  Rng rng(seed);
  Placer placer(grid, city, start, shape, rng);
  const std::vector<const Building*> low = placer.lowBuildings();
  // Every colour gets the same split over the three kinds of place; colours take turns so no
  // colour is left with the crowded leftovers.
  const int onRoads = static_cast<int>(std::lround(shape.roadShare * shape.perColour));
  const int overRoads = static_cast<int>(std::lround(shape.airShare * shape.perColour));
  for (int k = 0; k < shape.perColour; ++k) {
    FreePlace where = k < onRoads ? FreePlace::Road : k < onRoads + overRoads ? FreePlace::Air : FreePlace::Roof;
    if (where == FreePlace::Roof && low.empty()) where = FreePlace::Air;
    for (Colour colour : kAllColours) placer.place(where, colour, low);
  }
  std::vector<FreeCheckpoint> out = placer.take();
  int index = 0;
  for (FreeCheckpoint& c : out) {
    const std::string n = std::to_string(++index);
    c.ring.name = "Checkpoint" + std::string(n.size() < 2 ? "0" : "") + n;
  }
  return out;
}

}  // namespace tw::citygen
