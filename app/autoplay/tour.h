#pragma once
// The order to visit points in: a nearest-neighbour tour from a start, then 2-opt moves (a
// reversed stretch) while any shortens it. Open tour: it does not return to the start.
#include <vector>

#include "runtime/math/math.h"

namespace tw::app::autoplay {

// Indices into `points`, in visiting order.
std::vector<int> planTour(Vec3 start, const std::vector<Vec3>& points);
float tourLength(Vec3 start, const std::vector<Vec3>& points, const std::vector<int>& order);

}  // namespace tw::app::autoplay
