/*
 * Turns collider settings into shape descriptions, world-space triangles and membership in a
 * physics world. The subclasses' shape() methods copy their fields into a ShapeDesc, and
 * appendWorldTriangles() switches on its kind. Enabling hands the collider to the PhysicsWorld;
 * trigger changes and removal go through registeredWith_. validate() returns the first problem
 * found, the subclass's own fields before the shared ones, and an empty string when there is none.
 */
#include "runtime/physics/collider.h"

#include <cmath>

#include "runtime/core/object.h"
#include "runtime/core/reflection.h"
#include "runtime/core/world.h"
#include "runtime/physics/physics_world.h"
#include "runtime/physics/rigidbody.h"

namespace tw {
namespace {

bool positiveFinite(float v) { return std::isfinite(v) && v > 0; }

// The 12 triangles of a box, outward facing (clockwise seen from outside in our left-handed frame).
void appendBox(std::vector<Vec3>& out, const math::Frame& frame, Vec3 c, Vec3 size, Quat rotation) {
  const Vec3 h = size * 0.5f;
  Vec3 v[8];
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i choose the sign on x, y and z: i = 5 gives (+h.x, -h.y, +h.z). kFaces
    // depends on this numbering.
    const Vec3 corner((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    v[i] = frame.pointToWorld(c + rotation * corner);
  }
  // Each row walks around the rim of one face, so corners 0-1-2 and 0-2-3 split it along a
  // diagonal. Reversing a row would turn that face inward.
  static constexpr int kFaces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (const auto& f : kFaces) {
    out.insert(out.end(), {v[f[0]], v[f[1]], v[f[2]]});
    out.insert(out.end(), {v[f[0]], v[f[2]], v[f[3]]});
  }
}

}  // namespace

Rigidbody* Collider::attachedRigidbody() const {
  // The search starts at the collider's own object and the nearest active body wins; a disabled
  // one is passed over and the climb goes on.
  for (const Object* p = &object(); p; p = p->parent())
    if (auto* rb = p->getComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

std::string Collider::validate() const {
  // NaN compares false with everything, so the range test alone would let it through.
  if (!std::isfinite(friction) || friction < 0) return "field 'friction' must be >= 0";
  if (!std::isfinite(bounciness) || bounciness < 0 || bounciness > 1) return "field 'bounciness' must be in [0, 1]";
  return {};
}

// Appends without clearing `out`. Spheres and capsules are reduced to the boxes that enclose them,
// so their triangles are larger than the real shape.
void Collider::appendWorldTriangles(std::vector<Vec3>& out) const {
  const math::Frame frame = transform().worldFrame();
  const ShapeDesc d = shape();
  switch (d.kind) {
    case ShapeDesc::Kind::Box: appendBox(out, frame, center, d.size, math::identity()); break;
    case ShapeDesc::Kind::Sphere: appendBox(out, frame, center, Vec3(2 * d.radius), math::identity()); break;
    case ShapeDesc::Kind::Capsule: {
      Vec3 size(2 * d.radius);
      // The height includes the round ends, so it cannot be less than the diameter: radius 0.5 and
      // height 0.6 on axis 1 give a cube of side 1, height 2 gives (1, 2, 1).
      size[d.axis] = std::max(d.height, 2 * d.radius);
      appendBox(out, frame, center, size, math::identity());
      break;
    }
    case ShapeDesc::Kind::Mesh:
      if (d.triangles)
        for (const Vec3& v : *d.triangles) out.push_back(frame.pointToWorld(center + v));
      break;
  }
}

void Collider::setTrigger(bool on) {
  // Setting the same value again returns here, so the physics world is told only of real changes.
  if (trigger_ == on) return;
  trigger_ = on;
  if (registeredWith_) registeredWith_->triggerChanged();
}

void Collider::onEnable() {
  if (PhysicsWorld* physics = PhysicsWorld::of(*this)) physics->add(*this);
}

void Collider::onDisable() {
  // Uses the recorded world instead of looking it up again; a collider without one has nothing to
  // undo.
  if (registeredWith_) registeredWith_->remove(*this);
}

ShapeDesc BoxCollider::shape() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Box;
  d.size = size;
  return d;
}

std::string BoxCollider::validate() const {
  if (!std::isfinite(size.x + size.y + size.z) || size.x <= 0 || size.y <= 0 || size.z <= 0)
    return "field 'size' must be positive on every axis";
  return Collider::validate();
}

ShapeDesc SphereCollider::shape() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Sphere;
  d.radius = radius;
  return d;
}

std::string SphereCollider::validate() const {
  if (!positiveFinite(radius)) return "field 'radius' must be > 0";
  return Collider::validate();
}

ShapeDesc CapsuleCollider::shape() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Capsule;
  d.radius = radius;
  d.height = height;
  // Used as a vector index in appendWorldTriangles(), hence the 0 to 2 limit in validate().
  d.axis = direction;
  return d;
}

std::string CapsuleCollider::validate() const {
  if (!positiveFinite(radius)) return "field 'radius' must be > 0";
  // Zero is allowed, since appendWorldTriangles() raises a short height to the diameter.
  if (!std::isfinite(height) || height < 0) return "field 'height' must be >= 0";
  if (direction < 0 || direction > 2) return "field 'direction' must be 0 (x), 1 (y) or 2 (z)";
  return Collider::validate();
}

// Adds 36 corners per call, which keeps the list a multiple of three. `center` is not applied
// here; appendWorldTriangles() adds it later.
void MeshCollider::addBox(Vec3 boxCenter, Vec3 boxSize, Quat rotation) {
  appendBox(triangles, math::Frame{}, boxCenter, boxSize, rotation);
}

ShapeDesc MeshCollider::shape() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Mesh;
  // Borrowed, not copied: the description must not outlive this collider, and later edits to the
  // list show through it.
  d.triangles = &triangles;
  return d;
}

std::string MeshCollider::validate() const {
  // An empty list needs its own test because 0 % 3 is 0.
  if (triangles.empty() || triangles.size() % 3 != 0)
    return "field 'triangles' needs three corners per triangle (has " + std::to_string(triangles.size()) + ")";
  for (const Vec3& v : triangles)
    if (!std::isfinite(v.x + v.y + v.z)) return "field 'triangles' holds a corner that is not a finite number";
  return Collider::validate();
}

// Sizes and radii from a millimetre: Bullet makes a zero box that nothing touches, and a
// negative one breaks the solver.
void registerColliderTypes(TypeRegistry& types) {
  constexpr double kSmallestSize = 1e-3;
  types.add<Collider>("Collider")
      .property<bool>("isTrigger", [](const Collider& c) { return c.isTrigger(); },
                      [](Collider& c, bool on) { c.setTrigger(on); })
      .field("center", &Collider::center).range(-1e5, 1e5).unit("m")
      .field("friction", &Collider::friction).range(0, 100)
      .field("bounciness", &Collider::bounciness).range(0, 1);
  types.add<BoxCollider, Collider>("BoxCollider")
      .field("size", &BoxCollider::size).positive(kSmallestSize, 1e5).unit("m");
  types.add<SphereCollider, Collider>("SphereCollider")
      .field("radius", &SphereCollider::radius).positive(kSmallestSize, 1e5).unit("m");
  types.add<CapsuleCollider, Collider>("CapsuleCollider")
      .field("radius", &CapsuleCollider::radius).positive(kSmallestSize, 1e5).unit("m")
      .field("height", &CapsuleCollider::height).range(0, 1e5).unit("m")
      .field("direction", &CapsuleCollider::direction).range(0, 2);
  // No range is given for the corners; MeshCollider::validate() checks their count and that they
  // are finite.
  types.add<MeshCollider, Collider>("MeshCollider").field("triangles", &MeshCollider::triangles).unit("m");
}

}  // namespace tw
