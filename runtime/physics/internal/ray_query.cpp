// Ray casts through Bullet that honour our layers and triggers and name the collider hit,
// including which child of a body's compound shape.
#include <algorithm>

#include "runtime/physics/internal/simulation.h"

namespace tw::physics_detail {
namespace {

ColliderRecord* colliderHit(const Owner& owner, const btCollisionWorld::LocalShapeInfo* info) {
  if (owner.kind != Owner::Kind::Body) return owner.collider;
  const auto& children = owner.body->children;
  const int child = info ? info->m_triangleIndex : 0;
  if (child < 0 || static_cast<std::size_t>(child) >= children.size()) return nullptr;
  return children[static_cast<std::size_t>(child)];
}

class Collector : public btCollisionWorld::RayResultCallback {
 public:
  Collector(Vec3 from, Vec3 to, const RayQuery& q) : from_(from), to_(to), q_(q) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == q_.ignore) return false;
    const Owner* owner = ownerOf(object);
    if (!owner) return false;
    if (owner->kind == Owner::Kind::Trigger && !q_.hitTriggers) return false;
    return (q_.layerMask & (1u << (layerOf(*owner) & 31))) != 0;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const Owner* owner = ownerOf(r.m_collisionObject);
    if (!owner) return m_closestHitFraction;
    RayHitRecord hit;
    hit.fraction = r.m_hitFraction;
    hit.point = glm::mix(from_, to_, r.m_hitFraction);
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    hit.normal = glm::normalize(fromBt(n));
    hit.collider = colliderHit(*owner, r.m_localShapeInfo);
    hit.body = owner->kind == Owner::Kind::Static ? nullptr : owner->body;
    m_collisionObject = r.m_collisionObject;
    if (q_.all) {
      hits.push_back(hit);
      return m_closestHitFraction;
    }
    m_closestHitFraction = r.m_hitFraction;
    hits.assign(1, hit);
    return r.m_hitFraction;
  }

  std::vector<RayHitRecord> hits;

 private:
  Vec3 from_, to_;
  const RayQuery& q_;
};

}  // namespace

std::vector<RayHitRecord> castRay(btCollisionWorld& world, Vec3 from, Vec3 to, const RayQuery& q) {
  Collector collector(from, to, q);
  world.rayTest(toBt(from), toBt(to), collector);
  std::sort(collector.hits.begin(), collector.hits.end(),
            [](const RayHitRecord& a, const RayHitRecord& b) { return a.fraction < b.fraction; });
  return std::move(collector.hits);
}

}  // namespace tw::physics_detail
