#pragma once
// The order flat opaque batches are drawn in. Ground, roads, pavements and water are slabs seen
// from above, and one lying on another hides it by its height: a road on the ground, a pavement
// beside the road standing higher still. Drawn highest first, the pixels a higher slab covers
// fail the depth test on the lower one instead of being shaded and painted over. A batch spans
// heights (one texture of water may be a river above the ground and a sea under it all), so its
// lowest top decides: a batch goes after every batch whose lowest part lies higher.
#include <cstddef>
#include <vector>

#include "runtime/math/math.h"
#include "runtime/render/mesh_desc.h"

namespace tw {

// The world height of the top of a unit shape (within -0.5..0.5 on each axis, a plane at 0 in y)
// placed by `model`.
float unitShapeTop(const Mat4& model, Shape shape);

struct SlabBatch {
  float top;          // the lowest top of the batch's instances
  std::size_t index;  // where the batch stands in the order it was found in
};

// Highest top first; batches of equal tops keep the order they were found in.
void sortHighestFirst(std::vector<SlabBatch>& batches);

}  // namespace tw
