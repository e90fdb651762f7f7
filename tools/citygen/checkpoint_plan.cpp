#include "tools/citygen/checkpoint_plan.h"

#include <algorithm>
#include <cmath>

#include "tools/citygen/rng.h"

namespace tw::citygen {
namespace {

constexpr double kCrossingClearance = 10.0;  // slots this close to a crossing move onto the stretch

struct Heading {
  int dx, dz;
};
constexpr Heading kHeadings[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// A drive through the grid that turns at random crossings and never doubles back.
class Drive {
 public:
  Drive(const RoadGrid& grid, const RoadPos& start, Rng& rng) : grid_(grid), rng_(rng) {
    // The start is a crossing; find its indices.
    const V3 p = grid.toWorld(start);
    for (int k = 0; k < grid.lineCount(); ++k) {
      if (std::abs(grid.line(k) - p.x) < 1e-6) ix_ = k;
      if (std::abs(grid.line(k) - p.z) < 1e-6) iz_ = k;
    }
    heading_ = 2;  // the tank starts facing +z
    chooseNext();
  }

  // Moves `metres` on and returns where it is.
  RoadPos advance(double metres) {
    along_ += metres;
    while (along_ >= grid_.spacing()) {
      along_ -= grid_.spacing();
      ix_ += kHeadings[heading_].dx;
      iz_ += kHeadings[heading_].dz;
      chooseNext();
    }
    double a = std::clamp(along_, kCrossingClearance, grid_.spacing() - kCrossingClearance);
    const Heading h = kHeadings[heading_];
    if (h.dx != 0) return {true, iz_, grid_.line(ix_) + h.dx * a};
    return {false, ix_, grid_.line(iz_) + h.dz * a};
  }

 private:
  void chooseNext() {
    const int reverse = heading_ ^ 1;
    std::vector<int> options;
    for (int k = 0; k < 4; ++k) {
      const int nx = ix_ + kHeadings[k].dx, nz = iz_ + kHeadings[k].dz;
      if (k == reverse || nx < 0 || nz < 0 || nx >= grid_.lineCount() || nz >= grid_.lineCount()) continue;
      options.push_back(k);
    }
    if (options.empty()) {
      heading_ = reverse;  // a dead end cannot happen on a full grid, but stay safe
      return;
    }
    const bool straight = std::find(options.begin(), options.end(), heading_) != options.end();
    if (straight && rng_.chance(0.45)) return;
    heading_ = options[static_cast<std::size_t>(rng_.below(static_cast<int>(options.size())))];
  }

  const RoadGrid& grid_;
  Rng& rng_;
  int ix_ = 0, iz_ = 0, heading_ = 2;
  double along_ = 0.0;
};

std::vector<Colour> coloursWhere(int level, bool counted) {
  std::vector<Colour> out;
  for (Colour c : kAllColours)
    if (colourCounts(c, level) == counted) out.push_back(c);
  return out;
}

// Seconds the fair route may take: a share of a countdown; for a count-up level the time that
// still earns two stars (or, where slower rates better, a comfortable few minutes).
double routeBudget(const LevelRule& rule, const CheckpointShape& shape) {
  if (rule.countdown) return shape.clockShare * rule.timerStart;
  if (slowerIsBetter(rule)) return 400.0;
  return std::max(0.8 * starSeconds(rule, 2), 12.0 * rule.target);
}

std::vector<Checkpoint> placeLevel(const RoadGrid& grid, const RoadPos& start, const LevelRule& rule, double spacing,
                                   double airShare, const CheckpointShape& shape, Rng& rng) {
  const std::vector<Colour> counted = coloursWhere(rule.level, true);
  const std::vector<Colour> others = coloursWhere(rule.level, false);
  const int wanted = rule.target + 2 + rule.target / 10;
  const int distractors = 3 + rng.below(3);
  const int slots = wanted + distractors;
  // Distractors take random slots after the first, so the counted ones stay `spacing` apart on
  // average.
  std::vector<bool> isDistractor(static_cast<std::size_t>(slots), false);
  for (int placed = 0; placed < distractors;) {
    const int s = 1 + rng.below(slots - 1);
    if (isDistractor[static_cast<std::size_t>(s)]) continue;
    isDistractor[static_cast<std::size_t>(s)] = true;
    ++placed;
  }
  const double step = spacing * wanted / slots;
  const V3 startWorld = grid.toWorld(start);
  Drive drive(grid, start, rng);
  std::vector<Checkpoint> out;
  for (int s = 0; s < slots; ++s) {
    RoadPos at = drive.advance(step * rng.range(0.8, 1.2));
    auto tooClose = [&](const RoadPos& p) {
      const V3 w = grid.toWorld(p);
      if (glm::length(w - startWorld) < shape.keepClearOfStart) return true;
      for (const Checkpoint& c : out)
        if (glm::length(V3{c.position.x, 0.0, c.position.z} - w) < shape.minSeparation) return true;
      return false;
    };
    for (int guard = 0; tooClose(at) && guard < 200; ++guard) at = drive.advance(5.0);
    Checkpoint c;
    c.counted = !isDistractor[static_cast<std::size_t>(s)];
    const std::vector<Colour>& pool = c.counted ? counted : others;
    c.colour = pool[static_cast<std::size_t>(rng.below(static_cast<int>(pool.size())))];
    c.airborne = rng.chance(airShare);
    c.road = at;
    c.yaw = RoadGrid::yawOf(at);
    // Ground rings sit in a lane; rings in the air hang over the middle of the road.
    const double lane = c.airborne ? 0.0 : rng.range(-2.5, 2.5);
    const double height = c.airborne ? rng.range(shape.airMin, shape.airMax) : shape.groundHeight;
    c.position = grid.toWorld(at, height) + (at.alongX ? V3{0.0, 0.0, lane} : V3{lane, 0.0, 0.0});
    out.push_back(c);
  }
  int index = 0;
  for (Checkpoint& c : out) {
    const std::string n = std::to_string(++index);
    c.name = "Checkpoint" + std::string(n.size() < 2 ? "0" : "") + n;
  }
  return out;
}

}  // namespace

CheckpointPlan planCheckpoints(const RoadGrid& grid, const RoadPos& start, std::uint64_t seed,
                               const CheckpointShape& shape, const FairPlayer& player) {
  CheckpointPlan plan;
  Rng root(seed);
  for (int level = 1; level <= kLevelCount; ++level) {
    const LevelRule rule = levelRule(level);
    Rng rng = root.fork(static_cast<std::uint64_t>(level));
    const double airShare = 0.15 + 0.01 * level;
    // Spacing that lets the fair player finish within the budget, pauses included.
    const double perCheckpoint = routeBudget(rule, shape) / rule.target - player.perCheckpoint - airShare * player.perAirborne;
    double spacing = std::clamp(perCheckpoint * player.speed, 35.0, 140.0);
    std::vector<Checkpoint> cps;
    RouteReport report;
    for (int attempt = 0; attempt < shape.attempts; ++attempt, spacing *= 0.85) {
      cps = placeLevel(grid, start, rule, spacing, airShare, shape, rng);
      report = checkRoute(grid, start, rule, cps, player);
      if (report.completable) break;
    }
    if (!report.completable && plan.error.empty())
      plan.error = "level " + std::to_string(level) + ": the greedy route takes " + std::to_string(report.seconds) +
                   " s for " + std::to_string(rule.target) + " checkpoints, over the limit of " +
                   std::to_string(report.limit) + " s";
    plan.levels.push_back({level, std::move(cps)});
    plan.routes.push_back(report);
  }
  return plan;
}

}  // namespace tw::citygen
