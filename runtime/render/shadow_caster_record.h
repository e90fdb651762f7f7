#pragma once
// What the shadow cache remembers about one caster between frames: where it stood, since when,
// and which cached map it was drawn into. Render-side bookkeeping, not part of the scene.
#include <cstdint>

#include "runtime/math/math.h"
#include "runtime/render/bounds.h"

namespace tw {

struct ShadowCasterRecord {
  Mat4 model{0.0f};
  Aabb localBounds;
  uint32_t stillFrames = 0;          // frames without a change of placement or shape
  const void* cachedBy = nullptr;    // the cache whose map holds this caster ...
  uint32_t cachedGeneration = 0;     // ... as drawn in this generation of it
};

}  // namespace tw
