#include "runtime/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/object.h"
#include "runtime/core/time.h"
#include "runtime/core/world.h"
#include "runtime/physics/contact.h"
#include "runtime/physics/internal/axis_lock.h"
#include "runtime/physics/internal/fast_bodies.h"
#include "runtime/physics/internal/simulation.h"

namespace tw {
using namespace physics_detail;

namespace physics_detail {

uint64_t chainStamp(const Object* o, const Object* stop) {
  uint64_t sum = 0;
  for (; o && o != stop; o = o->parent()) sum += o->transform().version();
  return sum;
}

int layerOf(const Owner& owner) {
  const int layer = owner.kind == Owner::Kind::Body ? owner.body->rb->object().layer()
                                                    : owner.collider->collider->object().layer();
  return layer & 31;
}

Simulation::~Simulation() {
  for (auto& [serial, c] : colliders)
    if (c->object) dynamics.removeCollisionObject(c->object.get());
  for (auto& [serial, b] : bodies)
    if (b->body) dynamics.removeRigidBody(b->body.get());
}

}  // namespace physics_detail

namespace {

// Contacts this deep or shallower count as touching; resting contacts hover around zero.
constexpr float kContactSlop = 0.01f;

// Decides which pairs the broadphase hands to the narrowphase: the layer matrix, and no work
// between two pieces of static geometry or between a body and its own triggers.
class PairFilter : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const PhysicsWorld& world) : world_(world) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const Owner* a = ownerOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const Owner* b = ownerOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (!a || !b) return false;
    if (a->body && a->body == b->body) return false;
    const bool triggerA = a->kind == Owner::Kind::Trigger, triggerB = b->kind == Owner::Kind::Trigger;
    if (triggerA && triggerB) return false;
    auto dynamic = [](const Owner* o) { return o->kind == Owner::Kind::Body && !o->body->builtKinematic; };
    if (triggerA || triggerB) {
      if (!a->body && !b->body) return false;
    } else if (!dynamic(a) && !dynamic(b)) {
      return false;
    }
    return world_.layersCollide(layerOf(*a), layerOf(*b));
  }

 private:
  const PhysicsWorld& world_;
};

ColliderRecord* contactCollider(const Owner& owner, int index) {
  if (owner.kind != Owner::Kind::Body) return owner.collider;
  const auto& children = owner.body->children;
  if (index < 0 || static_cast<std::size_t>(index) >= children.size()) return nullptr;
  return children[static_cast<std::size_t>(index)];
}

// The object whose components hear about a collider's contacts.
Object& listenerObject(const ColliderRecord& c) {
  return c.body ? c.body->rb->object() : c.collider->object();
}

const Simulation::TypeRole& typeRoleOf(Simulation& sim, const Component& c) {
  const std::size_t index = c.type().index;
  if (sim.roles.size() <= index) sim.roles.resize(index + 1);
  Simulation::TypeRole& t = sim.roles[index];
  if (t.role == Simulation::Role::Unknown) {
    t.role = dynamic_cast<const Collider*>(&c)    ? Simulation::Role::Collider
             : dynamic_cast<const Rigidbody*>(&c) ? Simulation::Role::Body
                                                   : Simulation::Role::Other;
    t.listener = dynamic_cast<const ContactListener*>(&c) != nullptr;
  }
  return t;
}

Simulation::Role roleOf(Simulation& sim, const Component& c) { return typeRoleOf(sim, c).role; }

// By index: a listener may add components to its object.
template <class F>
void toListeners(Simulation& sim, Object& o, F&& f) {
  const auto& components = o.components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    if (!c->isActiveAndEnabled() || !typeRoleOf(sim, *c).listener) continue;
    f(*dynamic_cast<ContactListener*>(c));
  }
}

Simulation::PairKey keyOf(const ColliderRecord* a, const ColliderRecord* b) {
  return a->serial < b->serial ? Simulation::PairKey{a->serial, b->serial} : Simulation::PairKey{b->serial, a->serial};
}

std::string describe(const Component& c) { return c.type().name + " on " + c.object().path(); }

btTransform bodyPlacement(const Rigidbody& rb) {
  const math::Frame f = rb.transform().worldFrame();
  return toBt(f.pointToWorld(rb.centerOfMass), f.rotation);
}

}  // namespace

// ---------------------------------------------------------------- set-up

PhysicsWorld::PhysicsWorld(World& world) : world_(world), sim_(std::make_unique<Simulation>()) {
  layerMatrix_.fill(kAllLayers);
  sim_->filter = std::make_unique<PairFilter>(*this);
  sim_->dynamics.getPairCache()->setOverlapFilterCallback(sim_->filter.get());
  sim_->dynamics.setGravity(toBt(gravity_));
  // Room for a city's worth of touching pairs up front, so the step's pair lists do not grow
  // (allocate) in the middle of play when a few more vehicles touch at once.
  constexpr std::size_t kPairsReserved = 1024;
  for (auto* pairs : {&sim_->triggerPairs, &sim_->collisionPairs, &sim_->scratchTriggers, &sim_->scratchTouches})
    pairs->reserve(kPairsReserved);
  // Likewise the notification slots, each with room for a full manifold's four points.
  constexpr std::size_t kNotesReserved = 128;
  sim_->notes.resize(kNotesReserved);
  for (auto& n : sim_->notes) n.collision.contacts.reserve(4);
}

PhysicsWorld::~PhysicsWorld() {
  // Components outliving the system must not call back into it.
  for (auto& [s, b] : sim_->bodies) {
    b->rb->registeredWith_ = nullptr;
    b->rb->record_ = nullptr;
  }
  for (auto& [s, c] : sim_->colliders) {
    c->collider->registeredWith_ = nullptr;
    c->collider->record_ = nullptr;
  }
  for (auto& [s, w] : sim_->wheels) {
    w->registeredWith_ = nullptr;
    w->serial_ = 0;
  }
}

void PhysicsWorld::setGravity(Vec3 g) {
  gravity_ = g;
  sim_->dynamics.setGravity(toBt(g));
}

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    world_.log().error("PhysicsWorld.setLayerCollision: layers must be 0..31, got " + std::to_string(a) + " and " +
                       std::to_string(b));
    return;
  }
  auto set = [&](int x, int y) {
    if (collide)
      layerMatrix_[x] |= 1u << y;
    else
      layerMatrix_[x] &= ~(1u << y);
  };
  set(a, b);
  set(b, a);
  // Pairs already found keep colliding until dropped; drop every cached pair so the matrix
  // holds from the next step on.
  btOverlappingPairCache* cache = sim_->dynamics.getPairCache();
  btCollisionObjectArray& all = sim_->dynamics.getCollisionObjectArray();
  for (int i = 0; i < all.size(); ++i)
    if (all[i]->getBroadphaseHandle()) cache->cleanProxyFromPairs(all[i]->getBroadphaseHandle(), &sim_->dispatcher);
}

bool PhysicsWorld::layersCollide(int a, int b) const {
  return (layerMatrix_[static_cast<std::size_t>(a & 31)] & (1u << (b & 31))) != 0;
}

uint32_t PhysicsWorld::collisionMaskOf(int layer) const { return layerMatrix_[static_cast<std::size_t>(layer & 31)]; }

std::size_t PhysicsWorld::bodyCount() const {
  std::size_t n = 0;
  for (auto& [s, b] : sim_->bodies) n += b->body && b->body->isInWorld();
  return n;
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::add(Rigidbody& rb) {
  if (rb.record_) return;
  auto rec = std::make_unique<BodyRecord>();
  rec->rb = &rb;
  rec->serial = sim_->nextSerial++;
  rec->owner.kind = Owner::Kind::Body;
  rec->owner.body = rec.get();
  rb.record_ = rec.get();
  rb.registeredWith_ = this;
  sim_->bodies[rec->serial] = std::move(rec);
  sim_->structureDirty = true;
}

namespace {
void detachBody(Simulation& sim, BodyRecord& b) {
  if (b.body) {
    // A kinematic body's velocity is only its scripted motion, not momentum to carry on with.
    const bool keep = !b.builtKinematic;
    BodyState::velocity(*b.rb) = keep ? fromBt(b.body->getLinearVelocity()) : Vec3(0.0f);
    BodyState::angularVelocity(*b.rb) = keep ? fromBt(b.body->getAngularVelocity()) : Vec3(0.0f);
    if (b.body->isInWorld()) sim.dynamics.removeRigidBody(b.body.get());
    b.body.reset();
  }
  b.compound.reset();
  b.shapeDirty = true;
}

template <class Pred>
void dropPairs(Simulation& sim, Pred&& involves) {
  for (auto* pairs : {&sim.triggerPairs, &sim.collisionPairs})
    std::erase_if(*pairs, [&](const Simulation::Pair& p) { return involves(p.a) || involves(p.b); });
}
}  // namespace

void PhysicsWorld::remove(Rigidbody& rb) {
  BodyRecord* rec = rb.record_;
  if (!rec) return;
  detachBody(*sim_, *rec);
  dropPairs(*sim_, [rec](const ColliderRecord* c) { return c->body == rec; });
  // Its colliders become static (or static triggers) at the next step; nothing may keep
  // pointing at the record.
  for (auto& [s, c] : sim_->colliders)
    if (c->body == rec) {
      if (c->object) {
        sim_->dynamics.removeCollisionObject(c->object.get());
        c->object.reset();
      }
      c->body = nullptr;
      c->owner.body = nullptr;
      c->shape.reset();
      c->mesh.reset();
    }
  rb.record_ = nullptr;
  rb.registeredWith_ = nullptr;
  sim_->bodies.erase(rec->serial);
  sim_->structureDirty = true;
}

void PhysicsWorld::add(Collider& c) {
  if (c.record_) return;
  auto rec = std::make_unique<ColliderRecord>();
  rec->collider = &c;
  rec->serial = sim_->nextSerial++;
  rec->owner.kind = Owner::Kind::Static;
  rec->owner.collider = rec.get();
  c.registeredWith_ = this;
  c.record_ = rec.get();
  sim_->colliders[rec->serial] = std::move(rec);
  sim_->structureDirty = true;
  sim_->triggerFlagsChanged = true;  // the new record is built as a solid until looked at
}

void PhysicsWorld::triggerChanged() { sim_->triggerFlagsChanged = true; }

void PhysicsWorld::remove(Collider& c) {
  ColliderRecord* rec = c.record_;
  if (!rec) return;
  // A compound still points at this shape: take the body out until it is rebuilt.
  if (rec->body && !rec->builtTrigger) detachBody(*sim_, *rec->body);
  if (rec->object) sim_->dynamics.removeCollisionObject(rec->object.get());
  dropPairs(*sim_, [rec](const ColliderRecord* x) { return x == rec; });
  c.registeredWith_ = nullptr;
  c.record_ = nullptr;
  sim_->colliders.erase(rec->serial);
  sim_->structureDirty = true;
}

void PhysicsWorld::add(WheelCollider& w) {
  if (w.serial_) return;
  const uint64_t serial = sim_->nextSerial++;
  w.serial_ = serial;
  sim_->wheels[serial] = &w;
  w.registeredWith_ = this;
  sim_->structureDirty = true;
}

void PhysicsWorld::remove(WheelCollider& w) {
  if (!w.serial_) return;
  sim_->wheels.erase(w.serial_);
  w.serial_ = 0;
  w.registeredWith_ = nullptr;
  sim_->structureDirty = true;
}

PhysicsWorld* PhysicsWorld::of(const Component& c) {
  PhysicsWorld* physics = c.world().system<PhysicsWorld>();
  if (!physics) c.world().log().warning(describe(c) + ": no PhysicsWorld in this world; it does nothing");
  return physics;
}

void PhysicsWorld::onComponentRemoved(World&, Component& c) {
  if (auto* rb = dynamic_cast<Rigidbody*>(&c)) remove(*rb);
  if (auto* col = dynamic_cast<Collider*>(&c)) remove(*col);
  if (auto* w = dynamic_cast<WheelCollider*>(&c)) remove(*w);
}

// A collider under a re-parented object may now be part of another body, or of none, and a
// wheel may push another body: the next placement files them again, as after an add or a removal.
void PhysicsWorld::onParentChanged(World&, Object& moved) {
  if (sim_->structureDirty) return;
  auto registered = [](const Object& o) {
    for (const auto& comp : o.components()) {
      const Component* c = comp.get();
      if (auto* col = dynamic_cast<const Collider*>(c); col && col->record_) return true;
      if (auto* rb = dynamic_cast<const Rigidbody*>(c); rb && rb->record_) return true;
      if (auto* w = dynamic_cast<const WheelCollider*>(c); w && w->serial_) return true;
    }
    return false;
  };
  bool found = registered(moved);
  moved.forEachDescendant([&](const Object& o) { found = found || registered(o); });
  if (found) sim_->structureDirty = true;
}

// ---------------------------------------------------------------- structure

namespace {

BodyRecord* bodyAbove(Simulation& sim, const Object& o) {
  for (const Object* p = &o; p; p = p->parent())
    for (const auto& comp : p->components())
      if (roleOf(sim, *comp) == Simulation::Role::Body)
        if (BodyRecord* rec = Records::of(static_cast<const Rigidbody&>(*comp))) return rec;
  return nullptr;
}

void placeOwnObject(Simulation& sim, ColliderRecord& c) {
  const math::Frame f = c.collider->transform().worldFrame();
  c.object->setWorldTransform(toBt(f.pointToWorld(c.collider->center), f.rotation));
  sim.dynamics.updateSingleAabb(c.object.get());
  c.stamp = chainStamp(&c.collider->object(), nullptr);
}

// Builds the collider's shape at `scale` (on a body's compound or as its own object); one that
// cannot have a shape is logged when it turns invalid, not again each rebuild.
bool takeShape(World& world, ColliderRecord& c, Vec3 scale, bool onBody) {
  const Collider& col = *c.collider;
  c.shape.reset();
  std::string error = col.validate();
  if (error.empty()) {
    ShapeResult shape = buildShape(col.shape(), scale, onBody, c.mesh);
    if (shape) c.shape = std::move(shape).value();
    else error = shape.failure().detail;
  }
  if (!c.shape) {
    if (c.valid) world.log().error("physics: " + describe(col) + ": " + error);
    c.valid = false;
    return false;
  }
  c.valid = true;
  return true;
}

// Static geometry and triggers are their own collision objects.
void buildOwnObject(World& world, Simulation& sim, ColliderRecord& c) {
  if (c.object) {
    sim.dynamics.removeCollisionObject(c.object.get());
    c.object.reset();
  }
  c.mesh.reset();
  const Collider& col = *c.collider;
  const Vec3 scale = col.transform().lossyScale();
  if (!takeShape(world, c, scale, false)) return;
  c.builtScale = scale;
  c.object = std::make_unique<btCollisionObject>();
  c.object->setCollisionShape(c.shape.get());
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (c.builtTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  c.object->setCollisionFlags(flags);
  // Like Bullet's own static bodies: never "awake", so a sleeping body resting on it costs nothing.
  c.object->setActivationState(ISLAND_SLEEPING);
  c.object->setFriction(col.friction);
  c.object->setRestitution(col.bounciness);
  c.owner.body = c.body;
  c.object->setUserPointer(&c.owner);
  c.object->setUserIndex(kOwnerTag);
  sim.dynamics.addCollisionObject(c.object.get(), 1, -1);
  placeOwnObject(sim, c);
}

void rebuildBody(World& world, Simulation& sim, BodyRecord& b) {
  detachBody(sim, b);
  b.shapeDirty = false;
  Rigidbody& rb = *b.rb;
  Object& obj = rb.object();
  b.builtMass = rb.mass;
  b.builtKinematic = rb.isKinematic;
  b.builtCom = rb.centerOfMass;
  b.builtScale = obj.transform().lossyScale();
  b.stamp = chainStamp(&obj, nullptr);
  if (std::string error = rb.validate(); !error.empty()) {
    world.log().error("physics: " + describe(rb) + ": " + error);
    return;
  }
  const btTransform placement = bodyPlacement(rb);
  const btTransform toBody = placement.inverse();
  b.compound = std::make_unique<btCompoundShape>(true);
  b.children.clear();
  b.childStamps.clear();
  const ColliderRecord* first = nullptr;
  for (auto& [serial, c] : sim.colliders) {
    if (c->body != &b || c->builtTrigger) continue;
    const Collider& col = *c->collider;
    const math::Frame f = col.transform().worldFrame();
    if (!takeShape(world, *c, f.scale, true)) continue;
    b.compound->addChildShape(toBody * toBt(f.pointToWorld(col.center), f.rotation), c->shape.get());
    b.children.push_back(c.get());
    b.childStamps.push_back(chainStamp(&col.object(), &obj));
    if (!first) first = c.get();
  }
  const float mass = rb.isKinematic ? 0.0f : rb.mass;
  btVector3 inertia(0, 0, 0);
  if (!rb.isKinematic) {
    if (b.children.empty())
      inertia = btVector3(1, 1, 1) * (0.1f * mass);
    else
      b.compound->calculateLocalInertia(mass, inertia);
  }
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.compound.get(), inertia);
  info.m_startWorldTransform = placement;
  info.m_friction = first ? first->collider->friction : 0.6f;
  info.m_restitution = first ? first->collider->bounciness : 0.0f;
  info.m_linearSleepingThreshold = 0.05f;
  info.m_angularSleepingThreshold = 0.05f;
  b.body = std::make_unique<btRigidBody>(info);
  b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  if (rb.isKinematic) {
    b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    b.body->setActivationState(DISABLE_DEACTIVATION);
    // A kinematic body keeps no momentum of its own: made dynamic again, it starts at rest.
    BodyState::velocity(rb) = Vec3(0.0f);
    BodyState::angularVelocity(rb) = Vec3(0.0f);
  } else {
    b.body->setLinearVelocity(toBt(BodyState::velocity(rb)));
    b.body->setAngularVelocity(toBt(BodyState::angularVelocity(rb)));
  }
  b.body->setUserPointer(&b.owner);
  b.body->setUserIndex(kOwnerTag);
  sim.dynamics.addRigidBody(b.body.get(), 1, -1);
}

void flushStructure(World& world, Simulation& sim) {
  if (!sim.structureDirty) return;
  sim.structureDirty = false;
  for (auto& [serial, c] : sim.colliders) {
    BodyRecord* now = bodyAbove(sim, c->collider->object());
    const bool trigger = c->collider->isTrigger();
    if (now != c->body || trigger != c->builtTrigger) {
      if (c->body && !c->builtTrigger) detachBody(sim, *c->body);
      if (now && !trigger) now->shapeDirty = true;
      if (c->object) {
        sim.dynamics.removeCollisionObject(c->object.get());
        c->object.reset();
      }
      c->body = now;
      c->builtTrigger = trigger;
      c->owner.kind = trigger ? Owner::Kind::Trigger : Owner::Kind::Static;
      c->valid = true;
    }
    if ((trigger || !c->body) && !c->object && c->valid) buildOwnObject(world, sim, *c);
  }
  for (auto& [serial, b] : sim.bodies) {
    b->wheels.clear();
    if (b->shapeDirty) rebuildBody(world, sim, *b);
  }
  for (auto& [serial, w] : sim.wheels) {
    BodyRecord* b = bodyAbove(sim, w->object());
    if (b)
      b->wheels.push_back(w);
    else
      world.log().warning("physics: " + describe(*w) + " has no Rigidbody above it; it does nothing");
  }
}

// Marks the records under a moved object: its own colliders and body, those of its descendants,
// and the body a moved collider is part of (its place in the compound may have changed).
void markMoved(Simulation& sim, const Object& o) {
  for (const auto& comp : o.components()) {
    const Simulation::Role role = roleOf(sim, *comp);
    if (role == Simulation::Role::Collider) {
      ColliderRecord* c = Records::of(static_cast<const Collider&>(*comp));
      if (!c || c->moved) continue;
      c->moved = true;
      sim.movedColliders.push_back(c);
      if (c->body) c->body->moved = true;
    } else if (role == Simulation::Role::Body) {
      if (BodyRecord* b = Records::of(static_cast<const Rigidbody&>(*comp))) b->moved = true;
    }
  }
  for (const auto& child : o.children()) markMoved(sim, *child);
}

// Takes the world's list of moved objects. A record not marked has the same chain of
// transform versions as when it was last placed, so it needs no look.
void gatherMoved(World& world, Simulation& sim) {
  world.takeMoved(sim.movedObjects);
  for (const Object* o : sim.movedObjects) markMoved(sim, *o);
  // In serial order, as the walk over every collider went: Bullet's broadphase sees the
  // updates in the same order and the run stays the same.
  std::sort(sim.movedColliders.begin(), sim.movedColliders.end(),
            [](const ColliderRecord* x, const ColliderRecord* y) { return x->serial < y->serial; });
}

// Moves what the game moved: teleports, kinematic targets, static geometry, rebuilt shapes.
void syncPlacement(World& world, Simulation& sim) {
  // A structure flush gives every record its collider's flag; only a flag set since, or a record
  // added since, can differ.
  if (sim.triggerFlagsChanged) {
    sim.triggerFlagsChanged = false;
    for (auto& [serial, c] : sim.colliders)
      if (c->collider->isTrigger() != c->builtTrigger) sim.structureDirty = true;
  }
  flushStructure(world, sim);
  gatherMoved(world, sim);
  for (auto& [serial, bp] : sim.bodies) {
    BodyRecord& b = *bp;
    Rigidbody& rb = *b.rb;
    Object& obj = rb.object();
    bool rebuild = rb.mass != b.builtMass || rb.isKinematic != b.builtKinematic || rb.centerOfMass != b.builtCom;
    uint64_t stamp = b.stamp;
    if (b.moved) {
      b.moved = false;
      for (std::size_t i = 0; !rebuild && i < b.children.size(); ++i)
        rebuild = chainStamp(&b.children[i]->collider->object(), &obj) != b.childStamps[i];
      stamp = chainStamp(&obj, nullptr);
      if (stamp != b.stamp && obj.transform().lossyScale() != b.builtScale) rebuild = true;
    }
    if (rebuild) {
      rebuildBody(world, sim, b);
      continue;
    }
    if (!b.body) continue;
    if (rb.isKinematic) {
      // Only the world transform: the step derives the kinematic velocity from the last one.
      b.body->setWorldTransform(bodyPlacement(rb));
      sim.dynamics.updateSingleAabb(b.body.get());
    } else if (stamp != b.stamp) {
      const btTransform t = bodyPlacement(rb);
      b.body->setWorldTransform(t);
      b.body->setInterpolationWorldTransform(t);
      b.body->activate(true);
      sim.dynamics.updateSingleAabb(b.body.get());
    }
    b.stamp = stamp;
  }
  for (ColliderRecord* c : sim.movedColliders) {
    c->moved = false;
    if (!c->object) continue;
    if (chainStamp(&c->collider->object(), nullptr) == c->stamp) continue;
    if (c->collider->transform().lossyScale() != c->builtScale)
      buildOwnObject(world, sim, *c);
    else
      placeOwnObject(sim, *c);
  }
  sim.movedColliders.clear();
}

// ---------------------------------------------------------------- the step

void applyStepInputs(Simulation& sim, Vec3 gravity, float dt) {
  for (auto& [serial, bp] : sim.bodies) {
    BodyRecord& b = *bp;
    if (!b.body || b.builtKinematic) continue;
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    body.setGravity(rb.useGravity ? toBt(gravity) : btVector3(0, 0, 0));
    // Only a body that is or was locked: the others keep the tensor Bullet last computed.
    const btVector3 free(rb.freezeRotationX ? 0 : 1, rb.freezeRotationY ? 0 : 1, rb.freezeRotationZ ? 0 : 1);
    if (free != btVector3(1, 1, 1) || body.getAngularFactor() != btVector3(1, 1, 1)) lockRotation(body, free);
    if (rb.continuousCollision) {
      btVector3 lo, hi;
      b.compound->getAabb(btTransform::getIdentity(), lo, hi);
      const float size = std::max(0.01f, (hi - lo).minAxis() == 0 ? 0.0f : (hi - lo)[(hi - lo).minAxis()]);
      body.setCcdMotionThreshold(size * 0.5f);
      body.setCcdSweptSphereRadius(size * 0.4f);
    } else {
      body.setCcdMotionThreshold(0);
    }
    Vec3& force = BodyState::pendingForce(rb);
    Vec3& torque = BodyState::pendingTorque(rb);
    if (force != Vec3(0.0f) || torque != Vec3(0.0f)) {
      body.activate(true);
      body.applyCentralForce(toBt(force));
      body.applyTorque(toBt(torque));
      force = torque = Vec3(0.0f);
    }
    if (body.isActive()) {
      if (rb.drag > 0) body.setLinearVelocity(body.getLinearVelocity() / (1.0f + rb.drag * dt));
      if (rb.angularDrag > 0) body.setAngularVelocity(body.getAngularVelocity() / (1.0f + rb.angularDrag * dt));
    }
    b.velocityBeforeStep = fromBt(body.getLinearVelocity());
    b.placementBeforeStep = body.getWorldTransform();
  }
}

// Nothing in play moves this fast; only a solver that has diverged gets there.
constexpr float kRunawaySpeed = 1000.0f;         // m/s
constexpr float kRunawayAngularSpeed = 1000.0f;  // rad/s

bool ranAway(const btRigidBody& body) {
  const btTransform& t = body.getWorldTransform();
  const btVector3 v = body.getLinearVelocity(), w = body.getAngularVelocity();
  const btVector3 o = t.getOrigin();
  const btQuaternion q = t.getRotation();
  const float sum = v.x() + v.y() + v.z() + w.x() + w.y() + w.z() + o.x() + o.y() + o.z() + q.x() + q.y() + q.z() + q.w();
  if (!std::isfinite(sum)) return true;
  return v.length() > kRunawaySpeed || w.length() > kRunawayAngularSpeed;
}

// A body the step flung to a speed no force in play could give (or to a non-finite state) goes
// back where it was, at rest: left alone it flies off the map, and its next contacts pass the
// blow-up on to whatever it touches.
void containRunaways(World& world, Simulation& sim) {
  for (auto& [serial, bp] : sim.bodies) {
    BodyRecord& b = *bp;
    if (!b.body || b.builtKinematic || !ranAway(*b.body)) continue;
    btRigidBody& body = *b.body;
    world.log().warning("physics: " + describe(*b.rb) + " ran away in one step (" +
                        std::to_string(body.getLinearVelocity().length()) + " m/s); put back at rest");
    body.setWorldTransform(b.placementBeforeStep);
    body.setInterpolationWorldTransform(b.placementBeforeStep);
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.clearForces();
    sim.dynamics.updateSingleAabb(&body);
  }
}

void writeBack(Simulation& sim) {
  for (auto& [serial, bp] : sim.bodies) {
    BodyRecord& b = *bp;
    if (!b.body || b.builtKinematic || !b.body->isActive()) continue;
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    const btVector3 w = body.getAngularVelocity();
    if (rb.maxAngularVelocity >= 0 && w.length() > rb.maxAngularVelocity)
      body.setAngularVelocity(w * (rb.maxAngularVelocity / w.length()));
    const btTransform& t = body.getWorldTransform();
    const Quat rot = glm::normalize(fromBt(t.getRotation()));
    Transform& tr = rb.transform();
    tr.setPositionAndRotation(fromBt(t.getOrigin()) - rot * (tr.lossyScale() * rb.centerOfMass), rot);
    b.stamp = chainStamp(&rb.object(), nullptr);
  }
}

Vec3 velocityOf(const ColliderRecord& c) { return c.body ? c.body->velocityBeforeStep : Vec3(0.0f); }

Collision seenFrom(const ColliderRecord& self, const ColliderRecord& other) {
  Collision out;
  out.thisCollider = self.collider;
  out.collider = other.collider;
  out.rigidbody = other.body ? other.body->rb : nullptr;
  out.object = &listenerObject(other);
  out.relativeVelocity = velocityOf(self) - velocityOf(other);
  return out;
}

// ---- contacts: gather the pairs touching now, diff them with the last step's, deliver

using Pair = Simulation::Pair;
using Note = Simulation::Note;

// Which pairs touch now, sorted and without repeats, into the scratch lists.
void gatherTouchingPairs(Simulation& sim) {
  auto& triggers = sim.scratchTriggers;
  auto& touches = sim.scratchTouches;
  triggers.clear();
  touches.clear();
  const int manifolds = sim.dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = sim.dispatcher.getManifoldByIndexInternal(i);
    const Owner* oa = ownerOf(m->getBody0());
    const Owner* ob = ownerOf(m->getBody1());
    if (!oa || !ob) continue;
    const bool trigger = oa->kind == Owner::Kind::Trigger || ob->kind == Owner::Kind::Trigger;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (pt.getDistance() > kContactSlop) continue;
      ColliderRecord* ca = contactCollider(*oa, pt.m_index0);
      ColliderRecord* cb = contactCollider(*ob, pt.m_index1);
      if (!ca || !cb) continue;
      if (ca->serial > cb->serial) std::swap(ca, cb);
      (trigger ? triggers : touches).push_back({keyOf(ca, cb), ca, cb, m});
      if (trigger) break;
    }
  }
  auto byKey = [](const Pair& x, const Pair& y) { return x.key < y.key; };
  auto sameKey = [](const Pair& x, const Pair& y) { return x.key == y.key; };
  for (auto* list : {&triggers, &touches}) {
    std::sort(list->begin(), list->end(), byKey);
    list->erase(std::unique(list->begin(), list->end(), sameKey), list->end());
  }
}

// A slot for the next note, by index (taking one may move the others), its collision reset but
// its contact list's storage kept.
std::size_t addNote(Simulation& sim, Note::Kind kind, Object& target, const Ref<Collider>& other,
                    const Collision& seen) {
  if (sim.noteCount == sim.notes.size()) {
    // A contact manifold holds at most four points: a slot never grows after this.
    sim.notes.emplace_back().collision.contacts.reserve(4);
  }
  Note& n = sim.notes[sim.noteCount];
  n.kind = kind;
  n.target = &target;
  n.other = other;
  std::vector<ContactPoint> keep = std::move(n.collision.contacts);
  n.collision = seen;
  n.collision.contacts = std::move(keep);
  n.collision.contacts.clear();
  return sim.noteCount++;
}

// Walks two sorted pair lists, calling `entered` for pairs only in `now` and `left` for pairs
// only in `before`.
template <class Entered, class Left>
void diffSorted(const std::vector<Pair>& now, const std::vector<Pair>& before, Entered&& entered, Left&& left) {
  std::size_t i = 0, j = 0;
  while (i < now.size() || j < before.size()) {
    if (j == before.size() || (i < now.size() && now[i].key < before[j].key)) {
      entered(now[i++]);
    } else if (i == now.size() || before[j].key < now[i].key) {
      left(before[j++]);
    } else {
      ++i;
      ++j;
    }
  }
}

void triggerNotes(Simulation& sim, Note::Kind kind, const Pair& p) {
  addNote(sim, kind, listenerObject(*p.a), p.b->collider, Collision{});
  addNote(sim, kind, listenerObject(*p.b), p.a->collider, Collision{});
}

// Both sides of a new touch, each with the contact points seen from its own side.
void collisionEnterNotes(Simulation& sim, const Pair& p) {
  const std::size_t ia = addNote(sim, Note::Kind::CollisionEnter, listenerObject(*p.a), p.b->collider, seenFrom(*p.a, *p.b));
  const std::size_t ib = addNote(sim, Note::Kind::CollisionEnter, listenerObject(*p.b), p.a->collider, seenFrom(*p.b, *p.a));
  std::vector<ContactPoint>& fromA = sim.notes[ia].collision.contacts;
  std::vector<ContactPoint>& fromB = sim.notes[ib].collision.contacts;
  const Owner* o0 = ownerOf(p.manifold->getBody0());
  const Owner* o1 = ownerOf(p.manifold->getBody1());
  for (int j = 0; j < p.manifold->getNumContacts(); ++j) {
    const btManifoldPoint& pt = p.manifold->getContactPoint(j);
    if (pt.getDistance() > kContactSlop) continue;
    const ColliderRecord* c0 = contactCollider(*o0, pt.m_index0);
    const ColliderRecord* c1 = contactCollider(*o1, pt.m_index1);
    const bool aIsFirst = c0 == p.a && c1 == p.b;
    if (!aIsFirst && !(c0 == p.b && c1 == p.a)) continue;  // another pair of children
    ContactPoint cp;
    cp.point = fromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
    // The manifold's normal points from its second object to its first.
    cp.normal = fromBt(aIsFirst ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB);
    cp.separation = pt.getDistance();
    cp.thisCollider = p.a->collider;
    cp.otherCollider = p.b->collider;
    fromA.push_back(cp);
    cp.normal = -cp.normal;
    std::swap(cp.thisCollider, cp.otherCollider);
    fromB.push_back(cp);
  }
}

// Notes for every pair that began or stopped touching, all gathered before any is delivered
// (listeners may change the scene); the pairs touching now become the last step's.
void diffPairs(Simulation& sim) {
  sim.noteCount = 0;
  diffSorted(
      sim.scratchTriggers, sim.triggerPairs, [&](const Pair& p) { triggerNotes(sim, Note::Kind::TriggerEnter, p); },
      [&](const Pair& p) { triggerNotes(sim, Note::Kind::TriggerExit, p); });
  diffSorted(
      sim.scratchTouches, sim.collisionPairs, [&](const Pair& p) { collisionEnterNotes(sim, p); },
      [&](const Pair& p) {
        addNote(sim, Note::Kind::CollisionExit, listenerObject(*p.a), p.b->collider, seenFrom(*p.a, *p.b));
        addNote(sim, Note::Kind::CollisionExit, listenerObject(*p.b), p.a->collider, seenFrom(*p.b, *p.a));
      });
  std::swap(sim.triggerPairs, sim.scratchTriggers);
  std::swap(sim.collisionPairs, sim.scratchTouches);
}

// To the active listeners on each note's object, skipping notes whose object or other collider
// an earlier listener removed.
void deliverNotes(Simulation& sim) {
  for (std::size_t i = 0; i < sim.noteCount; ++i) {
    Note& n = sim.notes[i];
    Object* target = n.target.get();
    Collider* other = n.other.get();
    if (!target || !other) continue;
    toListeners(sim, *target, [&](ContactListener& l) {
      switch (n.kind) {
        case Note::Kind::TriggerEnter: l.onTriggerEnter(*other); break;
        case Note::Kind::TriggerExit: l.onTriggerExit(*other); break;
        case Note::Kind::CollisionEnter: l.onCollisionEnter(n.collision); break;
        case Note::Kind::CollisionExit: l.onCollisionExit(n.collision); break;
      }
    });
  }
}

}  // namespace

void PhysicsWorld::onPhysicsStep(World& world) {
  Simulation& sim = *sim_;
  const float dt = static_cast<float>(Time::kPhysicsStep);
  syncPlacement(world, sim);
  applyStepInputs(sim, gravity_, dt);
  sweepFastBodies(sim, dt);
  for (auto& [serial, b] : sim.bodies) {
    if (!b->body || b->wheels.empty()) continue;
    int grounded = 0;
    for (WheelCollider* w : b->wheels) grounded += w->isGrounded();
    WheelStep step{sim.dynamics, *b, b->rb->useGravity ? gravity_ : Vec3(0.0f),
                   collisionMaskOf(b->rb->object().layer()), std::max(grounded, 1), dt, &sim.wheelRayHits};
    for (WheelCollider* w : b->wheels)
      if (w->isActiveAndEnabled()) w->simulate(step);
  }
  sim.dynamics.stepSimulation(dt, 0, dt);
  ++steps_;
  containRunaways(world, sim);
  writeBack(sim);
  gatherTouchingPairs(sim);
  diffPairs(sim);
  deliverNotes(sim);
}

// ---------------------------------------------------------------- queries

void PhysicsWorld::castRays(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask, QueryTriggers triggers,
                            bool all, std::vector<RaycastHit>& out) {
  out.clear();
  const float len = glm::length(direction);
  if (!(len > 0) || !(maxDistance > 0) || !std::isfinite(maxDistance)) return;
  syncPlacement(world_, *sim_);
  const Vec3 to = origin + direction / len * maxDistance;
  RayQuery q;
  q.layerMask = layerMask;
  q.hitTriggers = triggers == QueryTriggers::Collide;
  q.all = all;
  std::vector<RayHitRecord>& records = sim_->queryRayHits;
  castRay(sim_->dynamics, origin, to, q, records);
  for (const RayHitRecord& h : records) {
    if (!h.collider) continue;
    out.push_back({h.point, h.normal, h.fraction * maxDistance, h.collider->collider, h.body ? h.body->rb : nullptr});
  }
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                                 QueryTriggers triggers) {
  std::vector<RaycastHit> hits;
  castRays(origin, direction, maxDistance, layerMask, triggers, true, hits);
  return hits;
}

void PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, std::vector<RaycastHit>& hits,
                              uint32_t layerMask, QueryTriggers triggers) {
  castRays(origin, direction, maxDistance, layerMask, triggers, true, hits);
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                                QueryTriggers triggers) {
  castRays(origin, direction, maxDistance, layerMask, triggers, false, closestHit_);
  if (closestHit_.empty()) return std::nullopt;
  return closestHit_.front();
}

namespace {

// Gathers what the broadphase finds in a box, with the body's colliders tested one by one.
class BoxGather : public btBroadphaseAabbCallback {
 public:
  BoxGather(const btVector3& lo, const btVector3& hi, uint32_t layerMask, bool triggers)
      : lo_(lo), hi_(hi), layerMask_(layerMask), triggers_(triggers) {}

  struct Found {
    uint64_t serial;
    int child;
    OverlapHit hit;
  };
  std::vector<Found> found;

  bool process(const btBroadphaseProxy* proxy) override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const Owner* owner = ownerOf(object);
    if (!owner) return true;
    if (owner->kind == Owner::Kind::Trigger && !triggers_) return true;
    if ((layerMask_ & (1u << layerOf(*owner))) == 0) return true;
    if (owner->kind != Owner::Kind::Body) {
      ColliderRecord* c = owner->collider;
      found.push_back({c->serial, 0, {c->collider, c->body ? c->body->rb : nullptr}});
      return true;
    }
    const BodyRecord& b = *owner->body;
    const auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
    const btTransform& t = object->getWorldTransform();
    for (int i = 0; i < compound->getNumChildShapes() && static_cast<std::size_t>(i) < b.children.size(); ++i) {
      btVector3 min, max;
      compound->getChildShape(i)->getAabb(t * compound->getChildTransform(i), min, max);
      if (!TestAabbAgainstAabb2(min, max, lo_, hi_)) continue;
      found.push_back({b.serial, i, {b.children[static_cast<std::size_t>(i)]->collider, b.rb}});
    }
    return true;
  }

 private:
  btVector3 lo_, hi_;
  uint32_t layerMask_;
  bool triggers_;
};

}  // namespace

void PhysicsWorld::overlapBox(Vec3 lo, Vec3 hi, std::vector<OverlapHit>& out, uint32_t layerMask,
                              QueryTriggers triggers) {
  out.clear();
  if (!std::isfinite(lo.x + lo.y + lo.z + hi.x + hi.y + hi.z)) return;
  syncPlacement(world_, *sim_);
  // What the game moved since the last step has new bounds only once they are recomputed.
  sim_->dynamics.updateAabbs();
  const btVector3 min = toBt(glm::min(lo, hi)), max = toBt(glm::max(lo, hi));
  BoxGather gather(min, max, layerMask, triggers == QueryTriggers::Collide);
  sim_->broadphase.aabbTest(min, max, gather);
  std::sort(gather.found.begin(), gather.found.end(), [](const auto& a, const auto& b) {
    return a.serial != b.serial ? a.serial < b.serial : a.child < b.child;
  });
  for (const auto& f : gather.found) out.push_back(f.hit);
}

}  // namespace tw
