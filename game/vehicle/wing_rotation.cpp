#include "game/vehicle/wing_rotation.h"

namespace tw::game {

void wingrotation::onFrame() {
  if (!wingstart(world())) return;
  transform().rotate(math::kUp, kDegreesPerSecond * time().delta(), Space::Self);
}

}  // namespace tw::game
