#pragma once
// Keeps a HUD button in proportion on any window: its size is its size at 1032 x 600 times the
// smaller of the two factors by which its parent rectangle differs from that, so it never
// outgrows the narrower side.
#include "runtime/core/world.h"

namespace tw {
class UiRect;
}

namespace tw::game {

class BTScale : public Component {
 public:
  static constexpr float kReferenceWidth = 1032.0f;  // not 1024: the layout was drawn at this
  static constexpr float kReferenceHeight = 600.0f;

  Ref<UiRect> parentsize;   // the rectangle whose size drives the scale
  float realwidth = 0.0f;   // the element's size at the reference resolution, reference units
  float realheight = 0.0f;

  // The smaller of width / 1032 and height / 600.
  static float factorFor(Vec2 parentSize);
  void onFrame() override;
};

// Registers BTScale with its fields.
void registerBTScaleType(TypeRegistry& types);

}  // namespace tw::game
