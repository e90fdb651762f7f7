#include "game/vehicle/reset_clearance.h"

#include <vector>

#include "game/state/vocabulary.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/physics_world.h"

namespace tw::game {

bool resetPointBlocked(World& world, Vec3 at, const Rigidbody* own) {
  auto* physics = world.system<PhysicsWorld>();
  if (!physics) return false;
  std::vector<OverlapHit> hits;
  // From just under the point (a car sits lower than the tank's pivot) to a car's roof above it.
  physics->overlapBox(at - Vec3(kResetClearance, 1.0f, kResetClearance), at + Vec3(kResetClearance, 2.5f, kResetClearance),
                      hits);
  for (const OverlapHit& h : hits) {
    if (h.rigidbody && h.rigidbody != own) return true;  // a vehicle, or a piece of one
    if (h.collider && h.collider->object().compareTag(tags::kMetal)) return true;  // a wreck
  }
  return false;
}

}  // namespace tw::game
