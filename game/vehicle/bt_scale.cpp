/*
 * Each frame measures the parent rectangle in the current viewport and writes the element's own
 * size from it, so a resized window takes effect on the next frame.
 */
#include "game/vehicle/bt_scale.h"

#include <algorithm>

#include "runtime/core/reflection.h"
#include "runtime/ui/ui_rect.h"
#include "runtime/ui/ui_viewport.h"

namespace tw::game {

float BTScale::factorFor(Vec2 parentSize) {
  // A 2064 x 900 parent gives factors 2 and 1.5; the result is 1.5.
  return std::min(parentSize.x / kReferenceWidth, parentSize.y / kReferenceHeight);
}

void BTScale::onFrame() {
  const UiRect* parent = parentsize.get();
  UiRect* self = object().getComponent<UiRect>();
  if (!parent || !self) return;
  const UiRect::Local r = parent->localRect(viewportSize(world()));
  const float factor = factorFor(r.max - r.min);
  self->size = Vec2(factor * realwidth, factor * realheight);
}

void registerBTScaleType(TypeRegistry& types) {
  types.add<BTScale>("BTScale")
      .field("parentsize", &BTScale::parentsize)
      .field("realwidth", &BTScale::realwidth).range(0, 1e5).unit("px")
      .field("realheight", &BTScale::realheight).range(0, 1e5).unit("px");
}

}  // namespace tw::game
