#pragma once
// A small procedural city for the render smoke test and the render benchmark: a ground,
// a road grid, `buildings` boxes on blocks, some trees and a tank-like composition, with a
// camera tagged MainCamera, a sun and scene render settings.
#include "runtime/core/world.h"

namespace tw::demo {

struct CityOptions {
  int buildings = 500;
  uint32_t seed = 7;
};

void buildCity(World& world, const CityOptions& options = {});

}  // namespace tw::demo
