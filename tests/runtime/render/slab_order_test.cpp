// Flat batches are drawn the higher first, so a road's pixels are not shaded on the ground under
// it first; a batch spanning heights goes by its lowest part.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "runtime/render/slab_order.h"

namespace tw {
namespace {

Mat4 placed(Vec3 position, Vec3 size, float degreesAboutX = 0.0f) {
  Mat4 m = glm::translate(Mat4(1.0f), position);
  m = glm::rotate(m, glm::radians(degreesAboutX), Vec3(1, 0, 0));
  return glm::scale(m, size);
}

TEST(SlabOrder, TopOfAPlacedUnitShape) {
  struct Case {
    const char* what;
    Mat4 model;
    Shape shape;
    float top;
  };
  const Case cases[] = {
      {"a slab 1 m thick sunk to its top", placed({0, -0.5f, 0}, {40, 1, 40}), Shape::Box, 0.0f},
      {"a plane has no thickness, whatever its size in y", placed({0, 0.05f, 0}, {100, 1, 100}), Shape::Plane, 0.05f},
      {"a box stood up by a quarter turn shows its depth as height", placed({0, 0, 0}, {2, 0.2f, 6}, 90.0f), Shape::Box,
       3.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(unitShapeTop(c.model, c.shape), c.top, 1e-5f) << c.what;
}

TEST(SlabOrder, HigherSlabsFirstAndEqualOnesAsFound) {
  // The city's flat batches in the order they were found: a sea under everything (its lowest top;
  // its river lies higher), the land, pavements, the ground under the roads, roads, and the road
  // markings at the roads' height.
  std::vector<SlabBatch> batches = {{-0.4f, 0}, {-0.03f, 1}, {0.074f, 2}, {0.0f, 3}, {0.02f, 4}, {0.02f, 5}};
  sortHighestFirst(batches);
  std::vector<std::size_t> order;
  for (const SlabBatch& b : batches) order.push_back(b.index);
  EXPECT_EQ(order, (std::vector<std::size_t>{2, 4, 5, 3, 1, 0}));
}

}  // namespace
}  // namespace tw
