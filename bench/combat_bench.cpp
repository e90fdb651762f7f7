// The career scene headless in a fight: every AI vehicle chasing the tank, the tank's gun held
// on and a missile salvo whenever the cool-down allows. It times whole frames (game logic,
// navigation, projectiles from the pools, physics, visibility) and, in the same run, a raw
// Bullet world holding the same static colliders and vehicle bodies with one ray per wheel,
// stepped on the same physics schedule. Prints p50/p99 of both and their ratio, for the scene's
// own AI vehicles and for twice as many.
//
//   tw_bench_combat [FRAMES]
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "bench/skip_self_ray.h"
#include "game/combat/ai_car.h"
#include "game/combat/player_tank.h"
#include "game/combat/weapons.h"
#include "runtime/core/object_pool.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/rigidbody.h"
#include "runtime/physics/wheel_collider.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;
constexpr float kStep = 0.02f;

struct Percentiles {
  double p50 = 0, p99 = 0;
};

// Takes the samples by value because it sorts them. The index is q times the count, capped at the
// last sample: with 1200 frames p50 is element 600 and p99 element 1188 of the sorted list. The
// list must not be empty, which main ensures by running at least 60 frames.
Percentiles percentiles(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * static_cast<double>(ms.size())))]; };
  return {at(0.5), at(0.99)};
}

btVector3 bt(tw::Vec3 v) { return {v.x, v.y, v.z}; }
btQuaternion bt(tw::Quat q) { return {q.x, q.y, q.z, q.w}; }

// ---------------------------------------------------------------- the same bodies on raw Bullet

struct RawWheel {
  tw::Vec3 mount;  // in the body's frame
  float reach;     // ray length: suspension travel plus radius
};

struct RawVehicle {
  btRigidBody* body;
  std::vector<RawWheel> wheels;
};

class RawWorld {
 public:
  // Copies every active box collider (static ones as they stand, bodies as compounds of theirs)
  // and every wheel of the scene.
  explicit RawWorld(tw::World& world) {
    dynamics_.setGravity(btVector3(0, -9.81f, 0));
    // This pass makes a compound for each Rigidbody; the next adds the boxes that no Rigidbody
    // owns, so a box under a vehicle is not copied again as a static. Inactive objects and those
    // of other scenes are left out of both.
    world.forEachObject([&](tw::Object& o) {
      if (!o.activeInHierarchy() || o.scene() != &world.activeScene()) return true;
      if (auto* rb = o.getComponent<tw::Rigidbody>()) addBody(o, *rb);
      return true;
    });
    world.forEachObject([&](tw::Object& o) {
      if (!o.activeInHierarchy() || o.scene() != &world.activeScene()) return true;
      auto* box = o.getComponent<tw::BoxCollider>();
      if (box && !box->isTrigger() && !owningBody(o)) addStatic(o, *box);
      return true;
    });
  }
  // bodies_ is declared after dynamics_ and so is destroyed first. Taking the bodies out here
  // keeps the Bullet world from holding pointers to deleted ones when its own destructor runs.
  ~RawWorld() {
    for (auto& b : bodies_) dynamics_.removeRigidBody(b.get());
  }
  std::size_t vehicles() const { return vehicles_.size(); }
  std::size_t statics() const { return statics_; }

  // Applies wheel forces to each vehicle, then advances the world once. Bullet clears applied
  // forces at the end of a step, so they are worked out again from new rays each time.
  void step() {
    for (RawVehicle& v : vehicles_) {
      const btTransform& t = v.body->getWorldTransform();
      const btVector3 up = t.getBasis().getColumn(1), fwd = t.getBasis().getColumn(2);
      for (const RawWheel& w : v.wheels) {
        const btVector3 top = t * bt(w.mount);
        const btVector3 bottom = top - up * w.reach;
        SkipSelfRay ray(top, bottom, v.body);
        dynamics_.rayTest(top, bottom, ray);
        if (!ray.hasHit()) continue;
        const btVector3 rel = ray.m_hitPointWorld - v.body->getCenterOfMassPosition();
        const btVector3 vel = v.body->getVelocityInLocalPoint(rel);
        // The spring grows with the part of the ray that is cut off, less damping by the contact
        // point's speed along up. With reach 0.6 and a hit halfway, 30000 * 0.6 * 0.5 gives 9000;
        // rising at 1 m/s takes off 3500 and leaves 5500. The floor of zero means a wheel can push
        // the body up but cannot pull it down.
        const float load = std::max(0.0f, 30000.0f * w.reach * (1.0f - ray.m_closestHitFraction) - 3500.0f * vel.dot(up));
        v.body->applyForce(up * load + fwd * 200.0f, rel);
      }
    }
    dynamics_.stepSimulation(kStep, 0, kStep);
  }

 private:
  // Starts at the object itself and climbs through its parents; the nearest Rigidbody wins, and
  // null marks a collider that belongs to the static scenery.
  static const tw::Rigidbody* owningBody(const tw::Object& o) {
    for (const tw::Object* p = &o; p; p = p->parent())
      if (auto* rb = p->getComponent<tw::Rigidbody>()) return rb;
    return nullptr;
  }

  // A mass of zero makes a static body in Bullet, so its inertia stays zero. Without a motion
  // state the pose comes from m_startWorldTransform. Bullet does not own the shape, which must
  // stay in shapes_ as long as the body lives.
  btRigidBody* add(btCollisionShape* shape, float mass, const btTransform& at) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = at;
    bodies_.push_back(std::make_unique<btRigidBody>(info));
    dynamics_.addRigidBody(bodies_.back().get());
    return bodies_.back().get();
  }

  void addStatic(tw::Object& o, const tw::BoxCollider& box) {
    // btBoxShape takes half sizes, and abs handles a mirrored scale: -0.5 on a size of 4 gives -1,
    // passed on as 1.
    const tw::Vec3 s = o.transform().lossyScale() * box.size * 0.5f;
    shapes_.push_back(std::make_unique<btBoxShape>(btVector3(std::abs(s.x), std::abs(s.y), std::abs(s.z))));
    btTransform at(bt(o.transform().rotation()), bt(o.transform().transformPoint(box.center)));
    add(shapes_.back().get(), 0, at);
    ++statics_;
  }

  void addBody(tw::Object& o, const tw::Rigidbody& rb) {
    auto compound = std::make_unique<btCompoundShape>();
    const tw::Transform& root = o.transform();
    std::vector<RawWheel> wheels;
    auto visit = [&](tw::Object& part) {
      if (auto* box = part.getComponent<tw::BoxCollider>(); box && !box->isTrigger()) {
        const tw::Vec3 s = part.transform().lossyScale() * box->size * 0.5f;
        shapes_.push_back(std::make_unique<btBoxShape>(btVector3(std::abs(s.x), std::abs(s.y), std::abs(s.z))));
        const tw::Vec3 local = root.inverseTransformPoint(part.transform().transformPoint(box->center));
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), bt(local)), shapes_.back().get());
      }
      if (auto* w = part.getComponent<tw::WheelCollider>())
        wheels.push_back({root.inverseTransformPoint(part.transform().position()), w->suspensionDistance + w->radius});
    };
    visit(o);
    o.forEachDescendant(visit);
    // A body without solid boxes still needs a shape for its inertia, so it gets a small sphere.
    if (compound->getNumChildShapes() == 0) {
      shapes_.push_back(std::make_unique<btSphereShape>(0.2f));
      compound->addChildShape(btTransform::getIdentity(), shapes_.back().get());
    }
    btTransform at(bt(root.rotation()), bt(root.position()));
    btRigidBody* body = add(compound.get(), rb.isKinematic ? 0.0f : rb.mass, at);
    shapes_.push_back(std::move(compound));
    if (!wheels.empty()) {
      // applyForce does not wake a sleeping body, so a vehicle that fell asleep would ignore its
      // wheels.
      body->setActivationState(DISABLE_DEACTIVATION);
      vehicles_.push_back({body, std::move(wheels)});
    }
  }

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  // Built from the addresses of the four members above, so it must stay below them; it is then
  // also destroyed before them.
  btDiscreteDynamicsWorld dynamics_{&dispatcher_, &broadphase_, &solver_, &config_};
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<RawVehicle> vehicles_;
  std::size_t statics_ = 0;
};

// ---------------------------------------------------------------- the fight

struct Result {
  int aiVehicles = 0;
  std::size_t rawVehicles = 0, rawStatics = 0;
  Percentiles ours, raw;
  tw::ObjectPool::Counts pool;
};

Result fight(int extraCopiesPerVehicle, int frames) {
  tw::app::RunOptions options;
  options.headless = true;
  options.memoryPrefs = true;
  options.scene = "";
  tw::app::GameApp app(options);
  tw::World& world = app.world();
  if (const tw::Result<void> loaded = world.loadSceneNow("CareerMode"); !loaded) {
    std::fprintf(stderr, "CareerMode: %s\n", loaded.failure().detail.c_str());
    std::exit(1);
  }
  world.runFrame(kFrame);
  if (tw::Object* cam = world.findWithTag("MainCamera"))
    for (const auto& c : cam->components())
      if (c->type().handler("TargetOKClick")) world.callHandler(*c, "TargetOKClick");
  world.runFrame(kFrame);

  tw::Object* tank = tw::game::playerTank(world);
  tw::game::weapons* gun = tw::game::playerWeapons(world);
  if (!tank || !gun) {
    std::fprintf(stderr, "no tank or weapons in CareerMode\n");
    std::exit(1);
  }
  // Twice the vehicles: copies of the template on the same loops.
  std::vector<tw::game::AI_Car*> cars = world.findComponents<tw::game::AI_Car>();
  const tw::Object* aiTemplate = world.findTemplate("ai_car");
  // Read before the loop because cars grows inside it; only the first own entries serve as
  // patterns. With 5 vehicles and one extra copy each the list ends at 10, and without a template
  // it stays at 5.
  const std::size_t own = cars.size();
  for (int k = 0; k < extraCopiesPerVehicle && aiTemplate; ++k)
    for (std::size_t i = 0; i < own; ++i) {
      tw::Object& copy = world.instantiate(*aiTemplate);
      auto* ai = copy.getComponent<tw::game::AI_Car>();
      ai->pathGroup = cars[i]->pathGroup;
      cars.push_back(ai);
    }
  // Everyone within chase range, on a ring ahead of the tank.
  const tw::Vec3 centre = tank->transform().position();
  for (std::size_t i = 0; i < cars.size(); ++i) {
    // Spreads the vehicles evenly over a full circle, even indexes at radius 15 and odd ones at
    // 30. With 8 of them, number 3 gets an angle of about 2.36 radians and radius 30, which puts
    // it about 21.2 from the centre along positive x and negative z.
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(cars.size());
    const float r = 15.0f + 15.0f * static_cast<float>(i % 2);
    cars[i]->transform().setPosition(centre + tw::Vec3(r * std::sin(a), 0.2f, r * std::cos(a)));
  }
  world.runFrame(kFrame);
  gun->FireC = true;

  // Built after the vehicles were moved and a frame was run, so the copy starts from their places
  // on the ring.
  RawWorld raw(world);
  std::vector<double> oursMs, rawMs;
  double owed = 0;
  for (int f = 0; f < frames; ++f) {
    gun->Missile_Fire();
    const auto t0 = Clock::now();
    world.runFrame(kFrame);
    const auto t1 = Clock::now();
    owed += kFrame;
    // Steps of 0.02 s are paid out of frames of 1/60 s: the first frame runs none, then one each,
    // so six frames make five steps. The tolerance keeps rounding from pushing a due step into the
    // next frame. A frame without a step still adds a sample to rawMs.
    while (owed >= kStep - 1e-9) {
      raw.step();
      owed -= kStep;
    }
    const auto t2 = Clock::now();
    oursMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    rawMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
  }
  Result r;
  r.aiVehicles = static_cast<int>(cars.size());
  r.rawVehicles = raw.vehicles();
  r.rawStatics = raw.statics();
  r.ours = percentiles(oursMs);
  r.raw = percentiles(rawMs);
  r.pool = tw::ObjectPool::of(world).counts();
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(60, std::atoi(argv[1])) : 1200;
  std::printf("career scene, all AI vehicles chasing, gun on, salvos on cool-down; %d frames of 1/60 s\n", frames);
  for (int extra : {0, 1}) {
    const Result r = fight(extra, frames);
    std::printf("%2d AI vehicles: frame p50 %.3f ms p99 %.3f ms | raw Bullet (%zu vehicles, %zu statics) p50 %.3f ms "
                "p99 %.3f ms | ratio p50 %.2f p99 %.2f | pool: %zu made, %zu reused\n",
                r.aiVehicles, r.ours.p50, r.ours.p99, r.rawVehicles, r.rawStatics, r.raw.p50, r.raw.p99,
                r.raw.p50 > 0 ? r.ours.p50 / r.raw.p50 : 0.0, r.raw.p99 > 0 ? r.ours.p99 / r.raw.p99 : 0.0,
                r.pool.created, r.pool.reused);
  }
  return 0;
}
