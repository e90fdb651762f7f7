#include "app/autoplay/tour.h"

#include <algorithm>

namespace tw::app::autoplay {

float tourLength(Vec3 start, const std::vector<Vec3>& points, const std::vector<int>& order) {
  float sum = 0;
  Vec3 at = start;
  for (int i : order) {
    sum += glm::distance(at, points[static_cast<std::size_t>(i)]);
    at = points[static_cast<std::size_t>(i)];
  }
  return sum;
}

std::vector<int> planTour(Vec3 start, const std::vector<Vec3>& points, const TourCost& cost, int take) {
  const int n = static_cast<int>(points.size());
  // All the costs up front: 2-opt asks for each pair many times. Row 0 is the start.
  std::vector<float> table(static_cast<std::size_t>((n + 1) * n));
  for (int i = -1; i < n; ++i)
    for (int j = 0; j < n; ++j)
      table[static_cast<std::size_t>((i + 1) * n + j)] =
          cost ? cost(i, j) : glm::distance(i < 0 ? start : points[static_cast<std::size_t>(i)], points[static_cast<std::size_t>(j)]);
  auto c = [&](int i, int j) { return table[static_cast<std::size_t>((i + 1) * n + j)]; };
  std::vector<int> order;
  std::vector<bool> used(points.size(), false);
  int at = -1;
  for (int k = 0; k < n; ++k) {
    int best = -1;
    for (int i = 0; i < n; ++i)
      if (!used[static_cast<std::size_t>(i)] && (best < 0 || c(at, i) < c(at, best))) best = i;
    used[static_cast<std::size_t>(best)] = true;
    order.push_back(best);
    at = best;
  }
  // 2-opt on the open path start -> order[0] -> ... -> order[n-1]. With driving costs the way
  // back along a stretch may differ from the way there, so the reversed stretch is costed too.
  auto p = [&](int idx) { return idx < 0 ? -1 : order[static_cast<std::size_t>(idx)]; };
  auto pathCost = [&](int i, int j) {
    float sum = 0;
    for (int k = i; k < j; ++k) sum += c(p(k), p(k + 1));
    return sum;
  };
  auto reversedCost = [&](int i, int j) {
    float sum = 0;
    for (int k = j; k > i; --k) sum += c(p(k), p(k - 1));
    return sum;
  };
  auto twoOpt = [&] {
    const int m = static_cast<int>(order.size());
    for (bool improved = true; improved;) {
      improved = false;
      for (int i = 0; i < m - 1; ++i)
        for (int j = i + 1; j < m; ++j) {
          // Reverse order[i..j]: edges (i-1,i) and (j,j+1) become (i-1,j) and (i,j+1).
          const float before = c(p(i - 1), p(i)) + pathCost(i, j) + (j + 1 < m ? c(p(j), p(j + 1)) : 0.0f);
          const float after = c(p(i - 1), p(j)) + reversedCost(i, j) + (j + 1 < m ? c(p(i), p(j + 1)) : 0.0f);
          if (after + 1e-3f < before) {
            std::reverse(order.begin() + i, order.begin() + j + 1);
            improved = true;
          }
        }
    }
  };
  twoOpt();
  if (take < 0 || take >= n) return order;
  // Fewer to visit: drop the point whose leaving out saves most, one at a time; then swap a
  // point of the tour for one left out wherever that is cheaper, and untangle again.
  auto around = [&](int idx, int via) {
    const int m = static_cast<int>(order.size());
    return c(p(idx - 1), via) + (idx + 1 < m ? c(via, p(idx + 1)) : 0.0f);
  };
  auto skipped = [&](int idx) {
    const int m = static_cast<int>(order.size());
    return idx + 1 < m ? c(p(idx - 1), p(idx + 1)) : 0.0f;
  };
  while (static_cast<int>(order.size()) > std::max(take, 0)) {
    int drop = 0;
    float bestSaving = -1e30f;
    for (int i = 0; i < static_cast<int>(order.size()); ++i) {
      const float saving = around(i, p(i)) - skipped(i);
      if (saving > bestSaving) bestSaving = saving, drop = i;
    }
    order.erase(order.begin() + drop);
  }
  for (int round = 0; round < 4 * n; ++round) {
    std::vector<bool> in(points.size(), false);
    for (int i : order) in[static_cast<std::size_t>(i)] = true;
    int at = -1, with = -1;
    float bestGain = 1e-3f;
    for (int i = 0; i < static_cast<int>(order.size()); ++i)
      for (int u = 0; u < n; ++u)
        if (!in[static_cast<std::size_t>(u)]) {
          const float gain = around(i, p(i)) - around(i, u);
          if (gain > bestGain) bestGain = gain, at = i, with = u;
        }
    if (at < 0) break;
    order[static_cast<std::size_t>(at)] = with;
    twoOpt();
  }
  return order;
}

}  // namespace tw::app::autoplay
