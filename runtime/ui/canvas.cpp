#include "runtime/ui/canvas.h"

#include <algorithm>
#include <cmath>

namespace tw {

float Canvas::scaleFor(Vec2 screen) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
  // Blending in log space makes a screen twice as wide and half as tall come out at scale 1.
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float logW = std::log2(screen.x / referenceResolution.x);
  const float logH = std::log2(screen.y / referenceResolution.y);
  return std::exp2(logW + (logH - logW) * match);
}

void registerCanvasType(TypeRegistry& types) {
  types.add<Canvas>("Canvas")
      .field("referenceResolution", &Canvas::referenceResolution).positive(1, 1e5).unit("px")
      .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight).range(0, 1)
      .field("sortOrder", &Canvas::sortOrder)
      .field("mirrorRightToLeft", &Canvas::mirrorRightToLeft);
}

}  // namespace tw
