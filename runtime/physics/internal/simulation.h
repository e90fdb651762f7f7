#pragma once
// The physics world's private state on Bullet. Included only by the module's own sources.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/core/object.h"
#include "runtime/core/ref.h"
#include "runtime/core/result.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/contact.h"
#include "runtime/physics/internal/bullet_math.h"
#include "runtime/physics/internal/serial_map.h"
#include "runtime/physics/rigidbody.h"
#include "runtime/physics/wheel_collider.h"

namespace tw::physics_detail {

struct BodyRecord;
struct ColliderRecord;

// Every Bullet object of ours points at one of these; kOwnerTag in the user index tells ours
// apart from anything else.
inline constexpr int kOwnerTag = 0x7457;
struct Owner {
  enum class Kind { Body, Static, Trigger };
  Kind kind = Kind::Static;
  BodyRecord* body = nullptr;          // Body, and triggers riding on a body
  ColliderRecord* collider = nullptr;  // Static and Trigger
};

inline const Owner* ownerOf(const btCollisionObject* o) {
  if (!o || o->getUserIndex() != kOwnerTag) return nullptr;
  return static_cast<const Owner*>(o->getUserPointer());
}

struct ColliderRecord;
int layerOf(const Owner& owner);

struct ColliderRecord {
  Collider* collider = nullptr;
  uint64_t serial = 0;
  BodyRecord* body = nullptr;  // the body it is part of (or rides on, for triggers)
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleMesh> mesh;        // static meshes
  std::unique_ptr<btCollisionObject> object;   // static geometry and triggers
  Owner owner;
  uint64_t stamp = ~0ull;  // transform versions when placed
  Vec3 builtScale{0.0f};
  bool builtTrigger = false;  // what the simulation treats it as; follows isTrigger each step
  bool valid = true;
  bool moved = false;  // under an object listed as moved: its placement is checked this step
};

struct BodyRecord {
  Rigidbody* rb = nullptr;
  uint64_t serial = 0;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderRecord*> children;  // compound child index -> collider
  std::vector<uint64_t> childStamps;
  std::vector<WheelCollider*> wheels;
  Owner owner;
  uint64_t stamp = ~0ull;
  bool shapeDirty = true;
  // What the Bullet body was built with; a change rebuilds it.
  float builtMass = -1.0f;
  bool builtKinematic = false;
  Vec3 builtCom{0.0f}, builtScale{0.0f};
  Vec3 velocityBeforeStep{0.0f};
  btTransform placementBeforeStep = btTransform::getIdentity();
  bool moved = false;  // it or one of its colliders lies under an object listed as moved
};

// The record a registered component has in its world's simulation (nullptr when none).
struct Records {
  static ColliderRecord*& of(Collider& c) { return c.record_; }
  static ColliderRecord* of(const Collider& c) { return c.record_; }
  static BodyRecord* of(const Rigidbody& rb) { return rb.record_; }
};

// The parts of a Rigidbody that live outside the simulation (before it exists, between steps).
struct BodyState {
  static Vec3& velocity(Rigidbody& rb) { return rb.velocity_; }
  static Vec3& angularVelocity(Rigidbody& rb) { return rb.angularVelocity_; }
  static Vec3& pendingForce(Rigidbody& rb) { return rb.pendingForce_; }
  static Vec3& pendingTorque(Rigidbody& rb) { return rb.pendingTorque_; }
};

// What a wheel needs from the world during a step.
struct RayHitRecord;
struct WheelStep {
  btDiscreteDynamicsWorld& dynamics;
  BodyRecord& body;
  Vec3 gravity;
  uint32_t layerMask;
  int groundedWheels;  // on this body, last step (at least 1)
  float dt;
  std::vector<RayHitRecord>* rayHits = nullptr;  // scratch for the wheel's ray, reused
};

// Ray query honouring our layers, triggers and one object to skip.
struct RayQuery {
  uint32_t layerMask = 0xFFFFFFFFu;
  bool hitTriggers = false;
  const btCollisionObject* ignore = nullptr;
  bool all = false;
};
struct RayHitRecord {
  float fraction = 1.0f;
  Vec3 point{0.0f}, normal{0.0f};
  ColliderRecord* collider = nullptr;
  BodyRecord* body = nullptr;
};
std::vector<RayHitRecord> castRay(btCollisionWorld& world, Vec3 from, Vec3 to, const RayQuery& q);
// The same into `hits` (cleared first), so a caller that keeps the vector allocates nothing.
void castRay(btCollisionWorld& world, Vec3 from, Vec3 to, const RayQuery& q, std::vector<RayHitRecord>& hits);

// Builds one collider's shape at the given world scale, or the "build shape" step failed with why
// it is unusable (no volume at this scale, too few corners). A static mesh keeps its triangles in
// `meshOut`, which must outlive the shape.
using ShapeResult = Result<std::unique_ptr<btCollisionShape>>;
ShapeResult buildShape(const ShapeDesc& desc, Vec3 scale, bool onBody, std::unique_ptr<btTriangleMesh>& meshOut);

struct Simulation {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
  std::unique_ptr<btOverlapFilterCallback> filter;

  // By serial number, walked in that order; a component finds its own record through its
  // back-pointer (Records::of), so nothing is looked up by address.
  uint64_t nextSerial = 1;
  SerialMap<std::unique_ptr<BodyRecord>> bodies;
  SerialMap<std::unique_ptr<ColliderRecord>> colliders;
  SerialMap<WheelCollider*> wheels;
  bool structureDirty = true;
  bool triggerFlagsChanged = true;  // a collider's trigger flag was set, or a collider added

  // Objects the world listed as moved, and the colliders under them, taken at each placement.
  std::vector<Object*> movedObjects;
  std::vector<ColliderRecord*> movedColliders;
  // What components of a type are to the physics, by the type's index: asked of each type once,
  // not with a dynamic_cast of every component of every moved object at every placement, nor of
  // every component of a touched object at every contact.
  enum class Role : uint8_t { Unknown, Other, Collider, Body };
  struct TypeRole {
    Role role = Role::Unknown;
    bool listener = false;  // hears contacts
  };
  std::vector<TypeRole> roles;

  // Pairs touching after the last step, sorted by (lower serial, higher serial); `a` is the
  // lower. `manifold` is only meaningful during the step that found the pair.
  struct PairKey {
    uint64_t a, b;
    auto operator<=>(const PairKey&) const = default;
  };
  struct Pair {
    PairKey key;
    ColliderRecord* a;
    ColliderRecord* b;
    const btPersistentManifold* manifold;
  };
  std::vector<Pair> triggerPairs, collisionPairs;
  std::vector<Pair> scratchTriggers, scratchTouches;  // reused each step
  std::vector<RayHitRecord> wheelRayHits;              // reused by every wheel's ray
  std::vector<RayHitRecord> queryRayHits;              // reused by the world's ray queries

  // One step's contact notifications, gathered before any is delivered (listeners may change
  // the scene). The slots and their contact lists are kept from step to step, so a steady
  // stream of contacts (traffic brushing kerbs, wheels of a landing tank) allocates nothing.
  struct Note {
    enum class Kind { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit } kind{};
    Ref<Object> target;
    Ref<Collider> other;
    Collision collision;
  };
  std::vector<Note> notes;
  std::size_t noteCount = 0;  // slots of `notes` in use this step

  ~Simulation();
};

// Sum of transform versions from `o` up to (not including) `stop`: changes whenever any of
// those transforms is written, since every version only grows.
uint64_t chainStamp(const Object* o, const Object* stop);

}  // namespace tw::physics_detail
