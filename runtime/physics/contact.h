#pragma once
// What a physics step tells components: trigger entries and exits, collisions with their
// contact points. Delivered after each physics step, in registration order of the colliders.
#include <vector>

#include "runtime/math/math.h"

namespace tw {

class Collider;
class Rigidbody;
class Object;

struct ContactPoint {
  Vec3 point{0.0f};   // midway between the two surfaces
  Vec3 normal{0.0f};  // from the other collider toward this one (the way this one is pushed)
  float separation = 0.0f;  // negative while the surfaces overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// One pair of colliders that started (or stopped) touching, seen from one side.
struct Collision {
  Collider* thisCollider = nullptr;   // our own collider that touched (a child of our body, maybe)
  Collider* collider = nullptr;       // the other collider
  Rigidbody* rigidbody = nullptr;     // the other's body, or nullptr for static geometry
  Object* object = nullptr;           // the other's object (its body's object if it has one)
  Vec3 relativeVelocity{0.0f};        // our velocity minus the other's, before the step
  std::vector<ContactPoint> contacts;  // empty for exits
};

// Components implement this next to Component to hear about their object's contacts. A body's
// contacts go to the object that owns the Rigidbody; a static collider's go to its own object.
class ContactListener {
 public:
  virtual ~ContactListener() = default;
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onTriggerExit(Collider& /*other*/) {}
  virtual void onCollisionEnter(const Collision&) {}
  virtual void onCollisionExit(const Collision&) {}
};

}  // namespace tw
