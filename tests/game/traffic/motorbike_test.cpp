// AI motorbikes: the stuck check puts a bike that has not moved (to two decimals) back to its
// start and starting waypoint and leaves a slowly moving one alone; the wheel rays do not take
// a "Bike" collider for ground; on flat ground a bike rides its loop under its speed limits; a
// bike up a wall or fallen out of the world goes back to its start at once.
#include <cmath>

#include "game/traffic/dravik_motorcycle_controller.h"
#include "runtime/physics/rigidbody.h"
#include "runtime/physics/wheel_collider.h"
#include "tests/game/vehicle/tank_scene.h"

namespace tw::game::test {
namespace {

struct BikeOptions {
  Vec3 position{0.0f, 0.55f, 0.0f};
  bool kinematic = false;  // parked: the physics does not move it, the test does
  int startWaypoint = 0;
};

Json wheel(const char* name, float z) {
  return {{"name", name},
          {"position", {0, 0, z}},
          {"components",
           {{{"type", "WheelCollider"}, {"radius", 0.3}, {"suspensionDistance", 0.2}, {"spring", 20000}, {"damper", 2000},
             {"mass", 10}}}}};
}

// "/Bike" on the layer "Bike" with its two wheels, their meshes, a chassis and a centre of
// mass; a square loop "/Loop" of 40 m sides around the origin; ground at height 0.
Json bikeScene(const BikeOptions& o = {}) {
  const Json curve = Json::array({Json::array({0, 1}), Json::array({30, 0.6})});
  const Json bike = {
      {"name", "Bike"},
      {"layer", "Bike"},
      {"position", {o.position.x, o.position.y, o.position.z}},
      {"components",
       {{{"type", "Rigidbody"}, {"mass", 200}, {"isKinematic", o.kinematic}},
        {{"type", "BoxCollider"}, {"size", {0.5, 0.5, 1.6}}, {"center", {0, 0.45, 0}}},
        {{"type", "DravikMotorcycleController"},
         {"FrontWheelCollider", "/Bike/FrontWheel"},
         {"RearWheelCollider", "/Bike/RearWheel"},
         {"FrontWheelTransform", "/Bike/FrontMesh"},
         {"RearWheelTransform", "/Bike/RearMesh"},
         {"COM", "/Bike/COM"},
         {"chassis", "/Bike/Chassis"},
         {"engineTorqueCurve", Json::array({curve})},
         {"EngineTorque", 300},
         {"pathGroup", "/Loop"},
         {"curentObj", o.startWaypoint},
         {"distance", 4}}}},
      {"children",
       {wheel("FrontWheel", 0.7f), wheel("RearWheel", -0.7f), {{"name", "FrontMesh"}}, {{"name", "RearMesh"}},
        {{"name", "COM"}, {"position", {0, -0.2, 0}}}, {{"name", "Chassis"}}}}};
  Json loop = {{"name", "Loop"}, {"position", {20, 0.5, 20}}, {"children", Json::array()}};
  for (const Vec2 p : {Vec2(-20, 20), Vec2(-20, -20), Vec2(20, -20)})
    loop["children"].push_back({{"name", "W"}, {"position", {p.x - 20, 0, p.y - 20}}});
  return {bike, loop, groundObject("Road")};
}

class Motorbike : public TankScene {
 protected:
  DravikMotorcycleController& bike() { return *at("/Bike").getComponent<DravikMotorcycleController>(); }
  Transform& bikeTransform() { return at("/Bike").transform(); }
};

TEST_F(Motorbike, StuckCheckRoundsToTwoDecimalsHalvesToEven) {
  struct Case {
    Vec3 a, b;
    bool same;
  };
  const Case cases[] = {{{1.0f, 0.0f, 2.0f}, {1.0f, 5.0f, 2.0f}, true},       // height is not compared
                        {{1.0f, 0.0f, 2.0f}, {1.01f, 0.0f, 2.0f}, false},     // 0.01 in x is a move
                        {{1.0f, 0.0f, 2.0f}, {1.0f, 0.0f, 2.01f}, false},     // and in z
                        {{1.0f, 0.0f, 2.0f}, {1.004f, 0.0f, 1.996f}, true},   // under half a hundredth
                        {{0.125f, 0.0f, 0.0f}, {0.12f, 0.0f, 0.0f}, true},    // 12.5 rounds to even 12
                        {{0.375f, 0.0f, 0.0f}, {0.38f, 0.0f, 0.0f}, true}};   // 37.5 rounds to even 38
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a.x << "," << c.a.z << " vs " << c.b.x << "," << c.b.z);
    EXPECT_EQ(DravikMotorcycleController::samePlace(c.a, c.b), c.same);
  }
}

TEST_F(Motorbike, AStuckBikeGoesBackToItsStartAndAMovingOneStays) {
  BikeOptions o;
  o.kinematic = true;
  o.startWaypoint = 1;
  load(bikeScene(o));
  frames(1);
  const Vec3 start = bikeTransform().position();
  ASSERT_EQ(bike().path.size(), 4u);  // the loop's root and its three children
  EXPECT_EQ(bike().DefaultValue, 1);

  // Stage 1: it "rode" 12 m and is blocked there: the first check (10 s) sees it moved.
  const Vec3 blocked = start + Vec3(12.0f, 0.0f, 0.0f);
  bikeTransform().setPosition(blocked);
  bike().currentWaypoint = 3;
  seconds(10.5);
  EXPECT_EQ(bikeTransform().position(), blocked);

  // Stage 2: still there at the second check: back to the start pose and starting waypoint.
  seconds(10.0);
  EXPECT_EQ(bikeTransform().position(), start);
  EXPECT_EQ(bike().currentWaypoint, 1);
  EXPECT_EQ(bike().MyLastPosition, start);

  // Stage 3: a bike that creeps 0.02 m per period is never reset.
  for (int period = 1; period <= 3; ++period) {
    bikeTransform().setPosition(start + Vec3(0.5f + 0.02f * static_cast<float>(period), 0.0f, 0.0f));
    seconds(10.0);
    EXPECT_NE(bikeTransform().position(), start) << period;
  }

  // Stage 4: with the reset disarmed a stuck bike stays where it is.
  bike().Reset = false;
  seconds(20.0);
  EXPECT_NE(bikeTransform().position(), start);
}

TEST_F(Motorbike, ABikeUpAWallOrFallenOutOfTheWorldGoesBackAtOnce) {
  struct Case {
    const char* what;
    Vec3 offset;   // from the start
    float pitch;   // degrees, positive lowers the nose
    bool back;
  };
  const Case cases[] = {{"nose up a wall", {3, 1, 0}, -60, true},
                        {"nose down", {3, 1, 0}, 50, true},
                        {"over a kerb", {3, 0, 0}, -15, false},
                        {"down a ramp", {3, 0, 0}, 30, false},
                        {"fallen through the ground", {3, -12, 0}, 0, true},
                        {"in a dip", {3, -8, 0}, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BikeOptions o;
    o.kinematic = true;  // parked: only the test moves it
    load(bikeScene(o));
    frames(1);
    const Vec3 start = bikeTransform().position();
    const Vec3 placed = start + c.offset;
    bikeTransform().setPositionAndRotation(placed, math::fromEuler(Vec3(c.pitch, 0, 0)));
    frames(2);
    EXPECT_EQ(bikeTransform().position(), c.back ? start : placed);
  }
}

TEST_F(Motorbike, WheelRaysTakeTheGroundButNotABikeCollider) {
  BikeOptions o;
  o.kinematic = true;
  o.position = {0.0f, 0.35f, 0.0f};  // wheel centres 0.35 m up: the rays (0.5 m) reach the ground
  Json objects = bikeScene(o);
  // A slab on the layer "Bike" parked far away until it goes under the front wheel.
  objects.push_back({{"name", "OtherBike"},
                     {"layer", "Bike"},
                     {"position", {0, -50, 0}},
                     {"components", {{{"type", "BoxCollider"}, {"size", {1, 0.1, 1}}}}}});
  load(objects);
  frames(2);

  // On the ground: each mesh sits a radius above the hit point.
  EXPECT_NEAR(at("/Bike/FrontMesh").transform().position().y, 0.3f, 1e-3f);
  EXPECT_NEAR(at("/Bike/RearMesh").transform().position().y, 0.3f, 1e-3f);

  // Another bike's collider under the front wheel: that mesh keeps its place, the rear follows
  // the ground as before.
  at("/OtherBike").transform().setPosition({0.0f, 0.2f, 0.7f});
  frames(2);
  EXPECT_NEAR(at("/Bike/FrontMesh").transform().position().y, 0.3f, 1e-3f);

  // Without it, and with the ground out of reach: the mesh hangs at full extension.
  at("/OtherBike").transform().setPosition({0.0f, -50.0f, 0.0f});
  bikeTransform().setPosition({0.0f, 3.0f, 0.0f});
  frames(2);
  EXPECT_NEAR(at("/Bike/FrontMesh").transform().position().y, 3.0f - 0.2f, 1e-3f);
  EXPECT_NEAR(at("/Bike/RearMesh").transform().position().y, 3.0f - 0.2f, 1e-3f);
}

TEST_F(Motorbike, RidesItsLoopWithinItsSpeedLimitsAndLeanClamps) {
  load(bikeScene());
  frames(1);
  float topSpeed = 0.0f;
  int waypointsReached = 0;
  int last = bike().currentWaypoint;
  for (int i = 0; i < 50 * 40; ++i) {
    frames(1);
    topSpeed = std::max(topSpeed, bike().Speed);
    if (bike().currentWaypoint != last) ++waypointsReached, last = bike().currentWaypoint;
    ASSERT_LE(std::fabs(bike().verticalLean), 10.0f);
    ASSERT_LE(std::fabs(bike().horizontalLean), 50.0f);
  }
  // Full throttle, released brakes; the speed limit holds it near 25 km/h.
  EXPECT_EQ(bike().motorInput, 1.0f);
  EXPECT_FALSE(bike().brakingNow);
  EXPECT_GT(topSpeed, 15.0f);
  EXPECT_LT(topSpeed, 32.0f);
  EXPECT_GE(waypointsReached, 3);
  EXPECT_GT(bikeTransform().position().y, 0.0f);
}

}  // namespace
}  // namespace tw::game::test
