#include "runtime/render/slab_order.h"

#include <algorithm>

#include "runtime/render/bounds.h"

namespace tw {

float unitShapeTop(const Mat4& model, Shape shape) {
  Aabb unit{Vec3(-0.5f), Vec3(0.5f)};
  if (shape == Shape::Plane) unit.min.y = unit.max.y = 0.0f;
  return unit.transformed(model).max.y;
}

void sortHighestFirst(std::vector<SlabBatch>& batches) {
  // std::sort with the index as the tie-break: a stable sort may allocate, and a frame must not.
  std::sort(batches.begin(), batches.end(), [](const SlabBatch& a, const SlabBatch& b) {
    return a.top != b.top ? a.top > b.top : a.index < b.index;
  });
}

}  // namespace tw
