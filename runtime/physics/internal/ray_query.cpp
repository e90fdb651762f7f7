// Ray casts through Bullet that honour our layers and triggers and name the collider hit,
// including which child of a body's compound shape.
//
// Boxes and spheres are tested here exactly: Bullet's ray-versus-convex casts are off by
// millimetres and miss large boxes outright (a level's ground slab missed by a tenth or more
// of the rays in a probe), which a wheel would feel as a dropped or jittering contact. Other
// shapes go through Bullet.
#include <algorithm>
#include <cmath>
#include <optional>

#include "runtime/physics/internal/simulation.h"

namespace tw::physics_detail {
namespace {

struct ShapeHit {
  float fraction;
  btVector3 normal;
};

// Ray from `a` to `b` (fraction 0..1) against a box centred in frame `t`. Starting inside is no hit.
std::optional<ShapeHit> rayBox(const btTransform& t, const btVector3& half, const btVector3& a, const btVector3& b) {
  const btTransform inv = t.inverse();
  const btVector3 o = inv * a;
  const btVector3 d = inv * b - o;
  float enter = -1e30f, leave = 1e30f;
  int axis = -1;
  float sign = 0;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-12f) {
      if (std::fabs(o[i]) > half[i]) return std::nullopt;
      continue;
    }
    float t1 = (-half[i] - o[i]) / d[i], t2 = (half[i] - o[i]) / d[i];
    float s = -1;  // entering through the negative face
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1;
    }
    if (t1 > enter) {
      enter = t1;
      axis = i;
      sign = s;
    }
    leave = std::min(leave, t2);
  }
  if (axis < 0 || enter > leave || enter < 0 || enter > 1) return std::nullopt;
  btVector3 n(0, 0, 0);
  n[axis] = sign;
  return ShapeHit{enter, t.getBasis() * n};
}

std::optional<ShapeHit> raySphere(const btVector3& c, float r, const btVector3& a, const btVector3& b) {
  const btVector3 d = b - a, m = a - c;
  const float qa = d.dot(d), qb = m.dot(d), qc = m.dot(m) - r * r;
  if (qc < 0 || qa <= 0) return std::nullopt;  // inside, or no ray
  const float disc = qb * qb - qa * qc;
  if (disc < 0) return std::nullopt;
  const float t = (-qb - std::sqrt(disc)) / qa;
  if (t < 0 || t > 1) return std::nullopt;
  return ShapeHit{t, (m + d * t).normalized()};
}

// Exact test of one shape; nullopt result inside means "not analytic" when `known` is false.
std::optional<ShapeHit> rayShape(const btCollisionShape* s, const btTransform& t, const btVector3& a,
                                 const btVector3& b, bool& known) {
  known = true;
  if (s->getShapeType() == BOX_SHAPE_PROXYTYPE)
    return rayBox(t, static_cast<const btBoxShape*>(s)->getHalfExtentsWithMargin(), a, b);
  if (s->getShapeType() == SPHERE_SHAPE_PROXYTYPE)
    return raySphere(t.getOrigin(), static_cast<const btSphereShape*>(s)->getRadius(), a, b);
  known = false;
  return std::nullopt;
}

bool analytic(const btCollisionShape* s) {
  const int type = s->getShapeType();
  if (type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE) return true;
  if (type != COMPOUND_SHAPE_PROXYTYPE) return false;
  const auto* c = static_cast<const btCompoundShape*>(s);
  for (int i = 0; i < c->getNumChildShapes(); ++i)
    if (!analytic(c->getChildShape(i))) return false;
  return true;
}

ColliderRecord* colliderHit(const Owner& owner, int child) {
  if (owner.kind != Owner::Kind::Body) return owner.collider;
  const auto& children = owner.body->children;
  if (child < 0 || static_cast<std::size_t>(child) >= children.size()) return nullptr;
  return children[static_cast<std::size_t>(child)];
}

class Collector : public btCollisionWorld::RayResultCallback {
 public:
  Collector(Vec3 from, Vec3 to, const RayQuery& q, std::vector<RayHitRecord>& hits)
      : hits(hits), from_(from), to_(to), q_(q) {}

  // Called for every candidate the broadphase finds. Shapes we can test exactly are tested here
  // and kept from Bullet's own test.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == q_.ignore) return false;
    const Owner* owner = ownerOf(object);
    if (!owner) return false;
    if (owner->kind == Owner::Kind::Trigger && !q_.hitTriggers) return false;
    if ((q_.layerMask & (1u << layerOf(*owner))) == 0) return false;
    const btCollisionShape* shape = object->getCollisionShape();
    if (!analytic(shape)) return true;
    const btVector3 a = toBt(from_), b = toBt(to_);
    const btTransform& t = object->getWorldTransform();
    bool known = false;
    if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
      const auto* c = static_cast<const btCompoundShape*>(shape);
      for (int i = 0; i < c->getNumChildShapes(); ++i)
        if (auto h = rayShape(c->getChildShape(i), t * c->getChildTransform(i), a, b, known))
          record(*owner, i, *h);
    } else if (auto h = rayShape(shape, t, a, b, known)) {
      record(*owner, 0, *h);
    }
    return false;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const Owner* owner = ownerOf(r.m_collisionObject);
    if (!owner) return m_closestHitFraction;
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    record(*owner, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0, ShapeHit{r.m_hitFraction, n});
    return m_closestHitFraction;
  }

  std::vector<RayHitRecord>& hits;

 private:
  // Keeps a hit (all of them, or only the closest); const because the broadphase's candidate
  // test is where exact hits are found.
  void record(const Owner& owner, int child, const ShapeHit& h) const {
    auto& self = const_cast<Collector&>(*this);
    if (!q_.all && h.fraction >= m_closestHitFraction) return;
    RayHitRecord hit;
    hit.fraction = h.fraction;
    hit.point = glm::mix(from_, to_, h.fraction);
    hit.normal = glm::normalize(fromBt(h.normal));
    hit.collider = colliderHit(owner, child);
    hit.body = owner.kind == Owner::Kind::Static ? nullptr : owner.body;
    if (q_.all) {
      self.hits.push_back(hit);
    } else {
      self.m_closestHitFraction = h.fraction;
      self.hits.assign(1, hit);
    }
  }

  Vec3 from_, to_;
  const RayQuery& q_;
};

}  // namespace

void castRay(btCollisionWorld& world, Vec3 from, Vec3 to, const RayQuery& q, std::vector<RayHitRecord>& hits) {
  hits.clear();
  Collector collector(from, to, q, hits);
  world.rayTest(toBt(from), toBt(to), collector);
  std::sort(hits.begin(), hits.end(),
            [](const RayHitRecord& a, const RayHitRecord& b) { return a.fraction < b.fraction; });
}

std::vector<RayHitRecord> castRay(btCollisionWorld& world, Vec3 from, Vec3 to, const RayQuery& q) {
  std::vector<RayHitRecord> hits;
  castRay(world, from, to, q, hits);
  return hits;
}

}  // namespace tw::physics_detail
