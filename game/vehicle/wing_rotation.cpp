/*
 * Turns the propeller by its fixed rate times the frame time; the registered property reads and
 * writes the world's shared flag, so setting it through one propeller affects them all.
 */
#include "game/vehicle/wing_rotation.h"

#include "runtime/core/reflection.h"

namespace tw::game {

void wingrotation::onFrame() {
  if (!wingstart(world())) return;
  transform().rotate(math::kUp, kDegreesPerSecond * time().delta(), Space::Self);
}

void registerWingRotationType(TypeRegistry& types) {
  types.add<wingrotation>("wingrotation")
      .property<bool>("wingstart", [](const wingrotation& r) { return wingrotation::wingstart(r.world()); },
                      [](wingrotation& r, bool v) { wingrotation::wingstart(r.world()) = v; });
}

}  // namespace tw::game
