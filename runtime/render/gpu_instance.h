#pragma once
// What one drawn copy of a unit shape carries to the GPU: vertex attributes 4..10 of the scene
// and depth programs, read once per instance.
#include "runtime/math/math.h"

namespace tw {

struct GpuInstance {
  Mat4 model;         // attributes 4..7, one column each
  Vec4 color;         // 8
  Vec4 emissiveTile;  // 9: rgb emissive, a = metres per texture repeat
  Vec4 flags;         // 10: x unlit
};

}  // namespace tw
