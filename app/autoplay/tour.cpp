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

std::vector<int> planTour(Vec3 start, const std::vector<Vec3>& points) {
  const int n = static_cast<int>(points.size());
  std::vector<int> order;
  std::vector<bool> used(points.size(), false);
  Vec3 at = start;
  for (int k = 0; k < n; ++k) {
    int best = -1;
    for (int i = 0; i < n; ++i)
      if (!used[static_cast<std::size_t>(i)] &&
          (best < 0 || glm::distance(at, points[static_cast<std::size_t>(i)]) <
                           glm::distance(at, points[static_cast<std::size_t>(best)])))
        best = i;
    used[static_cast<std::size_t>(best)] = true;
    order.push_back(best);
    at = points[static_cast<std::size_t>(best)];
  }
  // 2-opt on the open path start -> order[0] -> ... -> order[n-1].
  auto p = [&](int idx) { return idx < 0 ? start : points[static_cast<std::size_t>(order[static_cast<std::size_t>(idx)])]; };
  for (bool improved = true; improved;) {
    improved = false;
    for (int i = 0; i < n - 1; ++i)
      for (int j = i + 1; j < n; ++j) {
        // Reverse order[i..j]: edges (i-1,i) and (j,j+1) become (i-1,j) and (i,j+1).
        const float before = glm::distance(p(i - 1), p(i)) + (j + 1 < n ? glm::distance(p(j), p(j + 1)) : 0.0f);
        const float after = glm::distance(p(i - 1), p(j)) + (j + 1 < n ? glm::distance(p(i), p(j + 1)) : 0.0f);
        if (after + 1e-3f < before) {
          std::reverse(order.begin() + i, order.begin() + j + 1);
          improved = true;
        }
      }
  }
  return order;
}

}  // namespace tw::app::autoplay
