#pragma once
// Turns a wheel model with a physics wheel it does not sit on: the road wheels between a track's
// sprockets roll with the wheel collider of their side. Only the rotation is set; where the
// model hangs is the scene's.
#include "runtime/core/world.h"

namespace tw {
class WheelCollider;
}

namespace tw::game {

class WheelAlignment : public Component {
 public:
  Ref<WheelCollider> correspondingCollider;
  float rotationValue = 0.0f;  // rolled so far, degrees

  void onFrame() override;
};

// Registers WheelAlignment with its fields.
void registerWheelAlignmentType(TypeRegistry& types);

}  // namespace tw::game
