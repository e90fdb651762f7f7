#pragma once
// Collision shapes on scene objects. A collider with a Rigidbody on its object or an ancestor is
// part of that body's compound shape; without one it is static geometry. The object's scale
// applies to the shape.
#include <cstdint>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/math/math.h"

namespace tw {

class Rigidbody;
class PhysicsWorld;
namespace physics_detail {
struct ColliderRecord;
struct Records;
}

// A plain description of a shape, read by the physics world (and the navigation builder).
struct ShapeDesc {
  enum class Kind { Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::Box;
  Vec3 size{1.0f};                       // box: full extents
  float radius = 0.5f;                   // sphere, capsule
  float height = 2.0f;                   // capsule: end to end, caps included
  int axis = 1;                          // capsule: 0 x, 1 y, 2 z
  const std::vector<Vec3>* triangles = nullptr;  // mesh: three corners per triangle
};

class Collider : public Component {
 public:
  // A trigger reports what enters it and stops nothing. Set through setTrigger, so the physics
  // hears of a change instead of looking at every collider's flag before each step and cast.
  bool isTrigger() const { return trigger_; }
  void setTrigger(bool on);
  Vec3 center{0.0f};        // in the object's local frame (scaled with it)
  float friction = 0.6f;    // combined with the other surface's by product
  float bounciness = 0.0f;  // 0 no bounce, 1 fully elastic (combined by product)

  virtual ShapeDesc shape() const = 0;
  // The body this collider belongs to, or nullptr for static geometry.
  Rigidbody* attachedRigidbody() const;
  // The shape as world-space triangles (primitives as their boxes); for navigation.
  void appendWorldTriangles(std::vector<Vec3>& out) const;
  // Empty if the shape's values are usable, otherwise the offending field and why.
  virtual std::string validate() const;

  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  friend struct physics_detail::Records;
  PhysicsWorld* registeredWith_ = nullptr;
  physics_detail::ColliderRecord* record_ = nullptr;  // while registered
  bool trigger_ = false;
};

class BoxCollider : public Collider {
 public:
  Vec3 size{1.0f};
  ShapeDesc shape() const override;
  std::string validate() const override;
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  ShapeDesc shape() const override;
  std::string validate() const override;
};

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;  // 0 x, 1 y, 2 z
  ShapeDesc shape() const override;
  std::string validate() const override;
};

// A triangle mesh. Static geometry uses it as is; on a body it becomes its convex hull.
class MeshCollider : public Collider {
 public:
  std::vector<Vec3> triangles;  // local space, three corners per triangle

  // Appends the 12 triangles of a box (procedural level geometry).
  void addBox(Vec3 boxCenter, Vec3 boxSize, Quat rotation = math::identity());
  ShapeDesc shape() const override;
  std::string validate() const override;
};

// Registers Collider and the four shapes with their fields (Collider first: the shapes lend its fields).
void registerColliderTypes(TypeRegistry& types);

}  // namespace tw
