/*
 * Turns the city's ground slabs into a graph of junctions and stretches and answers position and
 * routing questions on it. fromWorld gathers slabs by name prefix, makes a junction of each
 * crossing and ties each road slab to its two nearest junctions; the constructor then indexes the
 * stretches by junction. Position queries rest on nearest, which projects a point onto the centre
 * lines. route projects both its ends that way and searches the junctions between them, counting
 * turns and U-turns as extra metres.
 */
#include "app/autoplay/street_grid.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <string_view>

#include "runtime/physics/collider.h"

namespace tw::app::autoplay {
namespace {

Vec2 ground(Vec3 p) { return {p.x, p.z}; }

// Projects p onto the line through a and b and clamps the fraction t to 0..1, so a point past an
// end gets that end. Coinciding ends give a instead of a division by zero.
Vec2 closestOnSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return a + ab * t;
}

// A vector too short to have a direction becomes zero. Its dot product with a heading is then 0,
// which setOff in route takes as no U-turn.
Vec2 unit(Vec2 v) {
  const float l = glm::length(v);
  return l > 1e-6f ? v / l : Vec2(0.0f);
}

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

void collect(const Object& o, std::vector<const Object*>& crossings, std::vector<const Object*>& roads) {
  if (startsWith(o.name(), "Crossing_")) crossings.push_back(&o);
  else if (startsWith(o.name(), "RoadX_") || startsWith(o.name(), "RoadZ_")) roads.push_back(&o);
  for (const auto& c : o.children()) collect(*c, crossings, roads);
}

}  // namespace

StreetGrid::StreetGrid(std::vector<Vec2> junctions, std::vector<Stretch> stretches, float roadWidth)
    : junctions_(std::move(junctions)), stretches_(std::move(stretches)), width_(roadWidth) {
  // Works on the members, since the parameters have been moved from. Stretch ends must be valid
  // junction indices; they are not checked here.
  links_.assign(junctions_.size(), {});
  for (std::size_t s = 0; s < stretches_.size(); ++s) {
    links_[static_cast<std::size_t>(stretches_[s].a)].push_back(static_cast<int>(s));
    links_[static_cast<std::size_t>(stretches_[s].b)].push_back(static_cast<int>(s));
  }
}

StreetGrid StreetGrid::fromWorld(const World& w) {
  const Object* ground = w.findPath("/City/Ground");
  if (!ground) return {};
  std::vector<const Object*> crossings, roads;
  collect(*ground, crossings, roads);
  std::vector<Vec2> junctions;
  float width = 0.0f;
  for (const Object* c : crossings) {
    // The local pointer named ground hides the helper function, hence the qualified call.
    junctions.push_back(autoplay::ground(c->transform().position()));
    if (const auto* box = c->getComponent<BoxCollider>()) width = std::max(width, std::min(box->size.x, box->size.z));
  }
  std::vector<Stretch> stretches;
  for (const Object* r : roads) {
    // A road slab lies between the two junctions nearest its middle.
    const Vec2 mid = autoplay::ground(r->transform().position());
    int first = -1, second = -1;
    for (int j = 0; j < static_cast<int>(junctions.size()); ++j) {
      const float d = glm::distance(mid, junctions[static_cast<std::size_t>(j)]);
      // Keeps the two nearest in one pass: a new nearest pushes the old one down to second.
      // Distances 40, 10 and 25 give the pairs (0, none), (1, 0) and finally (1, 2).
      if (first < 0 || d < glm::distance(mid, junctions[static_cast<std::size_t>(first)])) second = first, first = j;
      else if (second < 0 || d < glm::distance(mid, junctions[static_cast<std::size_t>(second)])) second = j;
    }
    // With fewer than two junctions there is no pair, and the slab is dropped.
    if (first >= 0 && second >= 0) stretches.push_back({first, second});
  }
  return StreetGrid(std::move(junctions), std::move(stretches), width > 0.0f ? width : 14.0f);
}

StreetGrid::OnRoad StreetGrid::nearest(Vec2 p) const {
  OnRoad best;
  for (std::size_t s = 0; s < stretches_.size(); ++s) {
    const Vec2 q = closestOnSegment(p, junctions_[static_cast<std::size_t>(stretches_[s].a)],
                                    junctions_[static_cast<std::size_t>(stretches_[s].b)]);
    const float d = glm::distance(p, q);
    if (d < best.off) best = {static_cast<int>(s), q, d};
  }
  return best;
}

bool StreetGrid::onRoad(Vec2 p, float margin) const {
  // On an empty grid nearest returns the origin as its point, so without this test places around
  // the origin would count as road.
  if (empty()) return false;
  const Vec2 q = nearest(p).point;
  // Roads and the junction squares: Chebyshev distance from the centre line's point.
  const Vec2 d = glm::abs(p - q);
  // For a 14 m road and a 1 m margin the limit is 6: a point 5 m past a road's end and 5 m to its
  // side is still on the junction square, though 7.07 m from the centre.
  return std::max(d.x, d.y) <= width_ / 2.0f - margin;
}

float StreetGrid::straightRun(Vec2 p, Vec2 dir) const {
  float run = 0.0f;
  // Probes 2 m ahead each time, so the result is a multiple of 2, and it stops at 2000 m at the
  // latest.
  constexpr float kStep = 2.0f;
  while (run < 2000.0f && onRoad(p + dir * (run + kStep), 1.0f)) run += kStep;
  return run;
}

float StreetGrid::length(Vec2 from, const std::vector<Vec2>& points) {
  float sum = 0.0f;
  for (Vec2 p : points) {
    sum += glm::distance(from, p);
    from = p;
  }
  return sum;
}

std::vector<Vec2> StreetGrid::route(Vec2 from, Vec2 heading, Vec2 to, float turnAround, float perTurn) const {
  if (empty()) return {to};
  const OnRoad start = nearest(from), goal = nearest(to);
  const Vec2 h = unit(heading);
  // Entering a direction against the heading from where the tank stands costs the U-turn.
  auto setOff = [&](Vec2 toward) {
    // The threshold of -0.2 lies at about 101 degrees off the heading, so setting off squarely
    // sideways is not charged as a U-turn.
    const Vec2 d = unit(toward - start.point);
    return glm::dot(d, h) < -0.2f ? turnAround : 0.0f;
  };
  std::vector<Vec2> direct{goal.point};
  if (glm::distance(goal.point, to) > 0.5f) direct.push_back(to);
  // Along the same stretch: straight there, turned round first if it lies behind, unless going
  // round the block is cheaper than that.
  const float directCost =
      start.stretch == goal.stretch ? glm::distance(start.point, goal.point) + setOff(goal.point) : 1e30f;

  // Dijkstra over (junction, stretch arrived by): a turn depends on where the tank came from.
  const std::size_t n = junctions_.size(), m = stretches_.size();
  // Packs a state into one index, with slot 0 of each junction kept for via = -1. With m = 4,
  // junction 2 reached by stretch 3 is 2 * 5 + 4 = 14; 14 / 5 and 14 % 5 - 1 give the pair back.
  auto id = [m](int junction, int via) { return static_cast<std::size_t>(junction) * (m + 1) + static_cast<std::size_t>(via + 1); };
  std::vector<float> cost(n * (m + 1), 1e30f);
  std::vector<std::size_t> back(n * (m + 1), SIZE_MAX);
  using Item = std::pair<float, std::size_t>;
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  const Stretch& s0 = stretches_[static_cast<std::size_t>(start.stretch)];
  for (int end : {s0.a, s0.b}) {
    const Vec2 j = junctions_[static_cast<std::size_t>(end)];
    const float c = glm::distance(start.point, j) + setOff(j);
    const std::size_t k = id(end, start.stretch);
    if (c < cost[k]) cost[k] = c, open.push({c, k});
  }
  auto other = [&](int s, int j) {
    const Stretch& st = stretches_[static_cast<std::size_t>(s)];
    return st.a == j ? st.b : st.a;
  };
  auto direction = [&](int s, int fromJunction) {
    return unit(junctions_[static_cast<std::size_t>(other(s, fromJunction))] - junctions_[static_cast<std::size_t>(fromJunction)]);
  };
  float bestCost = 1e30f;
  std::size_t bestState = SIZE_MAX;
  const Stretch& sg = stretches_[static_cast<std::size_t>(goal.stretch)];
  while (!open.empty()) {
    const auto [c, k] = open.top();
    open.pop();
    // The queue has no decrease-key, so entries outdated by a cheaper push are skipped here.
    // States already as dear as the best whole way are dropped too, as further driving only adds
    // cost.
    if (c > cost[k] || c >= std::min(bestCost, directCost)) continue;
    const int j = static_cast<int>(k / (m + 1));
    const int via = static_cast<int>(k % (m + 1)) - 1;
    const Vec2 at = junctions_[static_cast<std::size_t>(j)];
    // The direction the tank moves in as it reaches this junction.
    const Vec2 inDir = via >= 0 ? -direction(via, j) : h;
    auto turnCost = [&](Vec2 outDir) {
      if (glm::length(outDir) < 0.5f) return 0.0f;  // the goal is the junction itself
      const float d = glm::dot(inDir, outDir);
      // Within about 45 degrees of straight on is free, the opposite cone is a U-turn, and what
      // lies between is a turn: dot products 1, 0 and -1 cost 0, perTurn and turnAround.
      return d > 0.7f ? 0.0f : d > -0.7f ? perTurn : turnAround;
    };
    // The goal can be entered from either end of its stretch, and the last turn counts, so the
    // search goes on after the first hit and keeps the cheapest total.
    if (j == sg.a || j == sg.b) {
      const float total = c + glm::distance(at, goal.point) + turnCost(unit(goal.point - at));
      if (total < bestCost) bestCost = total, bestState = k;
    }
    for (int s : links_[static_cast<std::size_t>(j)]) {
      const int next = other(s, j);
      const float step = glm::distance(at, junctions_[static_cast<std::size_t>(next)]) + turnCost(direction(s, j));
      const std::size_t nk = id(next, s);
      if (c + step < cost[nk]) {
        cost[nk] = c + step;
        back[nk] = k;
        open.push({cost[nk], nk});
      }
    }
  }
  if (bestState == SIZE_MAX || directCost <= bestCost) return direct;
  std::vector<Vec2> out;
  // back is SIZE_MAX for the states the search was seeded with, which ends this walk from the last
  // junction to the first.
  for (std::size_t k = bestState; k != SIZE_MAX; k = back[k]) out.push_back(junctions_[k / (m + 1)]);
  std::reverse(out.begin(), out.end());
  for (Vec2 p : direct)
    if (glm::distance(p, out.back()) > 0.5f) out.push_back(p);
  return out;
}

}  // namespace tw::app::autoplay
