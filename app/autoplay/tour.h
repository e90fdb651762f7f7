#pragma once
// The order to visit points in: a nearest-neighbour tour from a start, then 2-opt moves (a
// reversed stretch) while any shortens it. Open tour: it does not return to the start.
#include <functional>
#include <vector>

#include "runtime/math/math.h"

namespace tw::app::autoplay {

// The cost of going from point `from` to point `to`; index -1 is the start.
using TourCost = std::function<float(int from, int to)>;

// Indices into `points`, in visiting order; straight-line distances, or `cost` when given
// (driving distances over the streets, a detour for a ring in the air). With `take` below the
// number of points, only that many are visited: those the cheapest tour of that length reaches
// (a level asks for fewer checkpoints than it holds, and the dearest are left out).
std::vector<int> planTour(Vec3 start, const std::vector<Vec3>& points, const TourCost& cost = {}, int take = -1);
float tourLength(Vec3 start, const std::vector<Vec3>& points, const std::vector<int>& order);

}  // namespace tw::app::autoplay
