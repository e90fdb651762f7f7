#include "tools/citygen/city_plan.h"

#include <algorithm>
#include <string>

#include "tools/citygen/rng.h"

namespace tw::citygen {
namespace {

constexpr double kRoadThickness = 0.2;
constexpr double kPavementHeight = 0.15;
constexpr double kAlley = 6.0;  // gap between buildings of a block: room to fly through

std::string cell(int i, int j) { return std::to_string(i) + "_" + std::to_string(j); }

void addRoads(const RoadGrid& grid, CityLayout& city) {
  const double w = grid.width(), len = grid.spacing() - w;
  const V3 crossingSize{w, kRoadThickness, w};
  const double y = kRoadTop - kRoadThickness / 2.0;
  const int n = grid.lineCount();
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      city.ground.push_back({"Crossing_" + cell(i, j), GroundPiece::Kind::Crossing,
                             {grid.line(i), y, grid.line(j)}, crossingSize, 0.0});
      // Each stretch's length runs along its local x; the ones running in z are turned.
      if (i + 1 < n)
        city.ground.push_back({"RoadX_" + cell(i, j), GroundPiece::Kind::Road,
                               {(grid.line(i) + grid.line(i + 1)) / 2.0, y, grid.line(j)}, {len, kRoadThickness, w}, 0.0});
      if (j + 1 < n)
        city.ground.push_back({"RoadZ_" + cell(i, j), GroundPiece::Kind::Road,
                               {grid.line(i), y, (grid.line(j) + grid.line(j + 1)) / 2.0}, {len, kRoadThickness, w}, 90.0});
    }
}

double buildingHeight(Rng& rng) {
  // Most blocks stay under the flight ceiling so the player can hop over them; a few towers
  // force a way around.
  const double r = rng.unit();
  if (r < 0.62) return rng.range(kMinBuildingHeight, 22.0);
  if (r < 0.85) return rng.range(27.0, 38.0);
  return rng.range(38.0, kMaxBuildingHeight);
}

void addBuildingBlock(const std::string& id, V3 c, double inner, Rng& rng, CityLayout& city) {
  city.ground.push_back({"Pavement_" + id, GroundPiece::Kind::Pavement, {c.x, kPavementHeight / 2.0, c.z},
                         {inner, kPavementHeight, inner}, 0.0});
  const double usable = inner - 4.0;  // a pavement strip along the streets
  const int split = rng.chance(0.2) ? 1 : (rng.chance(0.5) ? 2 : 3);
  const double lot = (usable - kAlley * (split - 1)) / split;
  const double tower = rng.chance(0.15) ? rng.range(40.0, kMaxBuildingHeight) : 0.0;
  for (int a = 0; a < split; ++a)
    for (int b = 0; b < split; ++b) {
      if (split == 3 && a == 1 && b == 1 && rng.chance(0.5)) continue;  // a courtyard
      const double lx = c.x - usable / 2.0 + lot / 2.0 + a * (lot + kAlley);
      const double lz = c.z - usable / 2.0 + lot / 2.0 + b * (lot + kAlley);
      const double w = lot - rng.range(0.0, 3.0), d = lot - rng.range(0.0, 3.0);
      const double h = (a == 0 && b == 0 && tower > 0.0) ? tower : buildingHeight(rng);
      const double shade = rng.range(0.75, 1.0);
      const V3 tint{shade * rng.range(0.9, 1.0), shade * rng.range(0.88, 1.0), shade * rng.range(0.85, 1.0)};
      city.buildings.push_back({"Building_" + id + "_" + std::to_string(a * split + b),
                                {lx, kPavementHeight + h / 2.0, lz}, {w, h, d}, tint});
    }
}

void addPlaza(const std::string& id, V3 c, double inner, Rng& rng, CityLayout& city) {
  city.ground.push_back({"Plaza_" + id, GroundPiece::Kind::Plaza, {c.x, kRoadTop - kRoadThickness / 2.0, c.z},
                         {inner, kRoadThickness, inner}, 0.0});
  // Two jump ramps facing different ways, clear of the plaza's edges.
  const double yaw = 90.0 * rng.below(4);
  for (int k = 0; k < 2; ++k) {
    const double h = rng.range(1.8, 3.0);
    const V3 size{8.0, h, rng.range(10.0, 14.0)};
    const double off = (k == 0 ? -1.0 : 1.0) * inner / 4.5;
    city.ramps.push_back({"Ramp_" + id + "_" + std::to_string(k), {c.x + off, kRoadTop + h / 2.0, c.z - off},
                          size, yaw + 180.0 * k});
  }
}

void addPark(V3 c, double inner, bool pond, Rng& rng, CityLayout& city) {
  if (!pond) return;  // the grass plane shows through
  const V3 size{rng.range(0.45, 0.7) * inner, 2.0, rng.range(0.45, 0.7) * inner};
  city.ponds.push_back({{c.x + rng.range(-4.0, 4.0), 0.05, c.z + rng.range(-4.0, 4.0)}, size});
}

void addResetPath(const RoadGrid& grid, CityLayout& city) {
  // The root sits at the start crossing; the rest are spread two per stretch along every road,
  // each facing along its road, so the nearest one is never more than half a stretch away.
  city.resetPoints.push_back({city.start.position, city.start.yaw});
  const int n = grid.lineCount();
  for (int line = 0; line < n; ++line)
    for (int k = 0; k + 1 < n; ++k)
      for (double f : {1.0 / 3.0, 2.0 / 3.0})
        for (bool alongX : {true, false}) {
          const RoadPos p{alongX, line, grid.line(k) + f * grid.spacing()};
          city.resetPoints.push_back({grid.toWorld(p, kResetHeight), RoadGrid::yawOf(p)});
        }
}

}  // namespace

RoadGrid gridOf(const CityShape& shape) { return RoadGrid(shape.roadLines, shape.blockPitch, shape.roadWidth); }

CityLayout planCity(const CityShape& shape, std::uint64_t seed) {
  const RoadGrid grid = gridOf(shape);
  Rng rng(seed);
  CityLayout city;
  city.groundSize = 2.0 * (grid.halfExtent() + shape.roadWidth / 2.0 + shape.margin);
  city.ground.push_back({"Grass", GroundPiece::Kind::Grass, {0.0, -0.5, 0.0}, {city.groundSize, 1.0, city.groundSize}, 0.0});
  addRoads(grid, city);

  // Choose which blocks are plazas and parks; the rest hold buildings.
  const int blocks = grid.lineCount() - 1;
  std::vector<int> kind(static_cast<std::size_t>(blocks * blocks), 0);  // 0 buildings, 1 plaza, 2 park, 3 pond park
  Rng pick = rng.fork(1);
  auto mark = [&](int count, int value) {
    for (int placed = 0; placed < count;) {
      const int b = pick.below(blocks * blocks);
      if (kind[static_cast<std::size_t>(b)] != 0) continue;
      kind[static_cast<std::size_t>(b)] = value;
      ++placed;
    }
  };
  mark(shape.plazas, 1);
  mark(shape.ponds, 3);
  mark(shape.parks - shape.ponds, 2);

  const double inner = grid.spacing() - grid.width();
  Rng build = rng.fork(2);
  for (int i = 0; i < blocks; ++i)
    for (int j = 0; j < blocks; ++j) {
      const V3 c{(grid.line(i) + grid.line(i + 1)) / 2.0, 0.0, (grid.line(j) + grid.line(j + 1)) / 2.0};
      const std::string id = cell(i, j);
      switch (kind[static_cast<std::size_t>(i * blocks + j)]) {
        case 0: addBuildingBlock(id, c, inner, build, city); break;
        case 1: addPlaza(id, c, inner, build, city); break;
        default: addPark(c, inner, kind[static_cast<std::size_t>(i * blocks + j)] == 3, build, city); break;
      }
    }

  const int mid = grid.lineCount() / 2;
  city.start = {grid.crossing(mid, mid) + V3{0.0, kResetHeight, 0.0}, 0.0};
  addResetPath(grid, city);
  return city;
}

}  // namespace tw::citygen
