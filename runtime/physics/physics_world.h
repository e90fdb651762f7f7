#pragma once
// The rigid-body simulation of a world: bodies, colliders, wheels, layers, ray casts and contact
// notifications. The world calls onPhysicsStep once per 0.02 s step, after the components'
// physics steps; each call is exactly one fixed simulation step, so equal inputs give equal runs.
//
// Step order: (1) bodies whose transforms were written since the last step are teleported
// (velocity kept), kinematic bodies move to their transforms; (2) wheels cast their rays and push
// their bodies; (3) one simulation step; (4) moving bodies write their transforms; (5) trigger
// and collision notifications.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/core/world_system.h"
#include "runtime/math/math.h"
#include "runtime/physics/raycast.h"

namespace tw {

class World;
class Collider;
class Rigidbody;
class WheelCollider;
namespace physics_detail {
struct Simulation;
}

class PhysicsWorld : public WorldSystem {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;

  void setGravity(Vec3 g);
  Vec3 gravity() const { return gravity_; }

  // Layers 0..31; every pair collides until told otherwise. Symmetric.
  void setLayerCollision(int a, int b, bool collide);
  bool layersCollide(int a, int b) const;
  uint32_t collisionMaskOf(int layer) const;

  // Closest hit along a ray of `maxDistance` metres; `direction` need not be normalised.
  // Layers outside `layerMask` are skipped, and triggers unless asked for.
  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask = kAllLayers,
                                    QueryTriggers triggers = QueryTriggers::Ignore);
  // Every hit, nearest first.
  std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                     uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);
  // The same into `hits` (cleared first), so a caller that keeps the vector allocates nothing
  // once it has grown to the largest answer.
  void raycastAll(Vec3 origin, Vec3 direction, float maxDistance, std::vector<RaycastHit>& hits,
                  uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);

  // Every collider whose world bounds meet the axis-aligned box [lo, hi], in a stable order
  // (static geometry and bodies by when they joined, a body's colliders in its own order), into
  // `out` (cleared first). Bounds, not exact shapes: a question of "is anything there".
  void overlapBox(Vec3 lo, Vec3 hi, std::vector<OverlapHit>& out, uint32_t layerMask = kAllLayers,
                  QueryTriggers triggers = QueryTriggers::Ignore);

  uint64_t steps() const { return steps_; }
  std::size_t bodyCount() const;  // bodies in the simulation now

  void onPhysicsStep(World&) override;
  void onComponentRemoved(World&, Component&) override;
  void onParentChanged(World&, Object& moved) override;

 private:
  friend class Rigidbody;
  friend class Collider;
  friend class WheelCollider;
  // The world's physics system for a component, or nullptr (logged, naming the component).
  static PhysicsWorld* of(const Component& c);
  void add(Rigidbody& body);
  void remove(Rigidbody& body);
  void add(Collider& collider);
  void remove(Collider& collider);
  void add(WheelCollider& wheel);
  void remove(WheelCollider& wheel);
  // A registered collider became a trigger or stopped being one.
  void triggerChanged();
  void castRays(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask, QueryTriggers triggers, bool all,
                std::vector<RaycastHit>& out);

  World& world_;
  Vec3 gravity_{0.0f, -9.81f, 0.0f};
  std::array<uint32_t, 32> layerMatrix_;
  uint64_t steps_ = 0;
  std::unique_ptr<physics_detail::Simulation> sim_;
  std::vector<RaycastHit> closestHit_;  // reused by raycast()
};

}  // namespace tw
