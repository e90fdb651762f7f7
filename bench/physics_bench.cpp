// One physics step of a flat test track: 50 resting boxes plus 1 or 20 four-wheeled cars held
// awake on their brakes (a steady state that a long run does not drive off the track), through
// our PhysicsWorld and through Bullet directly with the same bodies and one ray per wheel.
// Prints the cost of ours relative to raw Bullet at the end.
#include <btBulletDynamicsCommon.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/skip_self_ray.h"

#include "runtime/core/world.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/physics_types.h"
#include "runtime/physics/physics_world.h"
#include "runtime/physics/rigidbody.h"
#include "runtime/physics/wheel_collider.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kBoxes = 50;
constexpr int kWarmUp = 200;  // long enough for resting boxes to fall asleep
const tw::Vec3 kWheelMounts[] = {{-0.8f, -0.3f, 1.4f}, {0.8f, -0.3f, 1.4f}, {-0.8f, -0.3f, -1.4f}, {0.8f, -0.3f, -1.4f}};

// Ten boxes to a row, 4 apart: box 37 stands at x = -20 + 28 = 8 and z = -60 + 12 = -48. The
// ground's top is at y = 0, so a height of 0.5 lets a unit box start out resting on it.
tw::Vec3 boxPosition(int i) { return {-20.0f + 4.0f * static_cast<float>(i % 10), 0.5f, -60.0f + 4.0f * static_cast<float>(i / 10)}; }
// Twenty cars span x from -30 to 27, inside the ground's 100 to each side and far from the boxes
// in z.
tw::Vec3 carPosition(int i) { return {-30.0f + 3.0f * static_cast<float>(i), 0.8f, -200.0f}; }

// ---------------------------------------------------------------- ours

struct OurTrack {
  tw::World world;
  tw::PhysicsWorld* physics;
  explicit OurTrack(int cars) {
    tw::registerPhysicsTypes(world.types());
    physics = &world.addSystem(std::make_unique<tw::PhysicsWorld>(world));
    tw::Object& ground = world.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<tw::BoxCollider>().size = {200, 1, 1000};
    for (int i = 0; i < kBoxes; ++i) {
      tw::Object& b = world.createObject("Box");
      b.transform().setPosition(boxPosition(i));
      b.addComponent<tw::Rigidbody>();
      b.addComponent<tw::BoxCollider>();
    }
    for (int i = 0; i < cars; ++i) {
      tw::Object& car = world.createObject("Car");
      car.transform().setPosition(carPosition(i));
      auto& rb = car.addComponent<tw::Rigidbody>();
      rb.mass = 1500;
      rb.centerOfMass = {0, -0.3f, 0};
      car.addComponent<tw::BoxCollider>().size = {1.8f, 0.6f, 4.2f};
      for (const tw::Vec3& m : kWheelMounts) {
        tw::Object& w = world.createObject("Wheel", &car);
        w.transform().setLocalPosition(m);
        auto& wc = w.addComponent<tw::WheelCollider>();
        wc.spring = 60000;
        wc.damper = 6000;
        wc.targetPosition = 0.3f;
        wc.motorTorque = 50;  // keeps the car awake; the brake holds it
        wc.brakeTorque = 500;
      }
    }
    for (int i = 0; i < kWarmUp; ++i) world.runFrame(kStep);
  }
};

void BM_OurPhysicsStep(benchmark::State& state) {
  OurTrack track(static_cast<int>(state.range(0)));
  // Construction and warm-up lie outside the timed loop. The step is called directly, not through
  // runFrame, so the rest of a frame does not count.
  for (auto _ : state) track.physics->onPhysicsStep(track.world);
}
BENCHMARK(BM_OurPhysicsStep)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- raw Bullet

struct RawTrack {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<btRigidBody*> cars;

  btRigidBody* add(btCollisionShape* shape, float mass, const btVector3& at) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform.setOrigin(at);
    info.m_linearSleepingThreshold = info.m_angularSleepingThreshold = 0.05f;
    bodies.push_back(std::make_unique<btRigidBody>(info));
    dynamics.addRigidBody(bodies.back().get());
    return bodies.back().get();
  }

  explicit RawTrack(int carCount) {
    dynamics.setGravity(btVector3(0, -9.81f, 0));
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(100, 0.5f, 500)));
    add(shapes.back().get(), 0, btVector3(0, -0.5f, 0));
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
    btCollisionShape* box = shapes.back().get();
    for (int i = 0; i < kBoxes; ++i) {
      const tw::Vec3 p = boxPosition(i);
      add(box, 1, btVector3(p.x, p.y, p.z));
    }
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.9f, 0.3f, 2.1f)));
    auto compound = std::make_unique<btCompoundShape>();
    // Bullet puts a body's origin at its centre of mass. To lower that by 0.3 as in OurTrack, the
    // box moves up 0.3 inside the compound and the body starts 0.3 lower: 0.8 - 0.3 + 0.3 keeps
    // the box centre at 0.8.
    compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.3f, 0)), shapes.back().get());
    shapes.push_back(std::move(compound));
    for (int i = 0; i < carCount; ++i) {
      const tw::Vec3 p = carPosition(i);
      btRigidBody* car = add(shapes.back().get(), 1500, btVector3(p.x, p.y - 0.3f, p.z));
      car->setActivationState(DISABLE_DEACTIVATION);
      cars.push_back(car);
    }
    for (int i = 0; i < kWarmUp; ++i) step();
  }

  // The same work per wheel as ours: one ray, a spring and damper, forward and sideways holds.
  void step() {
    for (btRigidBody* car : cars) {
      const btTransform& t = car->getWorldTransform();
      const btVector3 up = t.getBasis().getColumn(1), fwd = t.getBasis().getColumn(2), side = t.getBasis().getColumn(0);
      for (const tw::Vec3& m : kWheelMounts) {
        // The mounts are given from the car's object origin; adding 0.3 turns them into offsets
        // from the centre of mass.
        const btVector3 top = t * btVector3(m.x, m.y + 0.3f, m.z);
        const btVector3 bottom = top - up * 0.65f;
        SkipSelfRay ray(top, bottom, car);
        dynamics.rayTest(top, bottom, ray);
        if (!ray.hasHit()) continue;
        const btVector3 rel = ray.m_hitPointWorld - car->getCenterOfMassPosition();
        const btVector3 v = car->getVelocityInLocalPoint(rel);
        const float compression = 0.65f * (1.0f - ray.m_closestHitFraction);
        // Compression counts up to 0.3, and its first 0.09 carries nothing. At the starting height
        // 0.5 of the 0.65 ray is free, so 0.15 is compressed and the wheel bears 60000 * 0.06 =
        // 3600; four of them give 14400, close to the car's weight of 14715. The floor of zero
        // also keeps the limits of the clamps below in order.
        const float load = std::max(0.0f, 60000.0f * (std::min(compression, 0.3f) - 0.09f) - 6000.0f * v.dot(up));
        // 375 is a quarter of the car's 1500, so this is the force that would stop the wheel's
        // share of the sideways motion within one step: 0.1 m/s asks for 0.1 * 375 / 0.02 = 1875.
        // The load then limits it, as grip would.
        const float holdSide = -v.dot(side) * 375.0f / kStep;
        const float holdForward = -v.dot(fwd) * 375.0f / kStep;
        const btVector3 force =
            up * load + fwd * std::clamp(holdForward, -load, load) + side * std::clamp(holdSide, -load, load);
        car->applyForce(force, rel);
      }
    }
    // Zero as the substep limit makes Bullet advance by exactly kStep in one go, without carrying
    // time over, so each call costs one full step.
    dynamics.stepSimulation(kStep, 0, kStep);
  }
  ~RawTrack() {
    // bodies is destroyed before dynamics, which would otherwise be left with dangling pointers.
    for (auto& b : bodies) dynamics.removeRigidBody(b.get());
  }
};

void BM_RawBulletStep(benchmark::State& state) {
  RawTrack track(static_cast<int>(state.range(0)));
  for (auto _ : state) track.step();
}
BENCHMARK(BM_RawBulletStep)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);

// Prints ours / raw for each car count after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // The mean of repetitions when there are several, else the single run.
    for (const Run& r : runs) {
      const bool mean = r.run_type == Run::RT_Aggregate && r.aggregate_name == "mean";
      // A mean and its single runs share one run_name, so they land in the same entry. A mean
      // always overwrites it; a single run is written only while no mean is known, and until then
      // a later repetition replaces an earlier one.
      if (mean || (r.run_type == Run::RT_Iteration && !means_.count(r.run_name.str()))) {
        times_[r.run_name.str()] = r.GetAdjustedRealTime();
        if (mean) means_.insert(r.run_name.str());
      }
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const char* cars : {"1", "20"}) {
      // Names follow the library's pattern of benchmark name, slash, argument. When a filter
      // leaves out either side, no ratio is printed.
      const auto ours = times_.find(std::string("BM_OurPhysicsStep/") + cars);
      const auto raw = times_.find(std::string("BM_RawBulletStep/") + cars);
      if (ours != times_.end() && raw != times_.end() && raw->second > 0)
        std::printf("ratio ours/raw with %s car(s): %.2f\n", cars, ours->second / raw->second);
    }
  }

 private:
  std::map<std::string, double> times_;
  std::set<std::string> means_;
};

}  // namespace

int main(int argc, char** argv) {
  // Initialize removes the flags it knows from argv, so whatever is left over is reported and ends
  // the run with 1.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
