// The play scene's edges and the tank's feel there: a landed tank stands still, a tank outside
// the world or under it is put back on a road, the chase camera never shows the inside of the
// ground, and a long drive never leaves the world.
#include <cmath>
#include <cstdint>

#include "app/console/console.h"
#include "game/vehicle/dravik_smooth_camera.h"
#include "game/vehicle/world_bounds.h"
#include "kits/vehicle/car_controller.h"
#include "runtime/input/input_state.h"
#include "tests/game/vehicle/tank_scene.h"
#include "tests/runtime/core/result_matchers.h"

namespace tw::game::test {
namespace {

constexpr double kStep = 1.0 / 60;  // the window's frame rate, which the flight is tuned for

class WorldEdge : public TankScene {
 protected:
  void loadMain() {
    ASSERT_THAT(world.loadSceneNow("Main"), Succeeded());
    frames(1, kStep);
  }
  void run(const std::string& line) {
    auto r = app.console().execute(line);
    ASSERT_TRUE(r && r->ok) << line << ": " << (r ? r->error : "no result");
  }
  void wait(double s) { seconds(s, kStep); }
  Object& tank() { return *world.findWithTag("PlayerCar"); }
  CarPlane& tankPlane() { return *tank().getComponent<CarPlane>(); }
  Vec3 tankPos() { return tank().transform().position(); }
  Vec3 tankVelocity() { return tank().getComponent<Rigidbody>()->velocity(); }
  Vec3 cameraPos() { return at("/MainCamera").transform().position(); }
  // From the start: take off on the long road north, pull up for a moment and fly on level.
  void takeOffAndClimb() {
    run("key W down");
    wait(1);
    run("click /HUD/PlaneButton");
    wait(1);
    ASSERT_TRUE(CarPlane::IsFlyCar(world));
    run("key W up");
    run("stick 0 1");
    wait(0.4);
    run("stick 0 0");
  }
};

TEST_F(WorldEdge, ATankLandedWithNoInputStandsStillWithinASecond) {
  loadMain();
  ASSERT_NO_FATAL_FAILURE(takeOffAndClimb());
  wait(3.5);
  ASSERT_TRUE(tankPlane().IsTriger);
  // A gentle descent until the wheels touch the road, then let go of everything.
  run("stick 0 -0.1");
  int frame = 0;
  while (CarPlane::IsFlyCar(world) && frame++ < 1200) frames(1, kStep);
  ASSERT_FALSE(CarPlane::IsFlyCar(world)) << "the tank did not land";
  run("stick 0 0");

  wait(1.0);
  const Vec3 settled = tankPos();
  EXPECT_LT(glm::length(tankVelocity()), 0.1f);
  // And it stays where it stopped: no creeping backwards.
  wait(3.0);
  EXPECT_LT(glm::length(tankVelocity()), 0.05f);
  EXPECT_LT(glm::distance(tankPos(), settled), 0.1f);
}

TEST_F(WorldEdge, ATankBelowTheGroundOrOutsideTheAreaIsPutBackOnARoadAfterAMessage) {
  struct Case {
    const char* name;
    Vec3 where;
  } cases[] = {
      {"under the city", {40.0f, -30.0f, 60.0f}},
      {"past the east edge", {360.0f, 2.0f, 10.0f}},
      {"past the south edge", {-20.0f, 3.0f, -400.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    loadMain();
    auto* bounds = at("/WorldEdge").getComponent<WorldBounds>();
    ASSERT_NE(bounds, nullptr);
    tank().transform().setPosition(c.where);
    frames(1, kStep);
    EXPECT_TRUE(bounds->returning());
    EXPECT_TRUE(at("/HUD/EdgeMessage").activeInHierarchy());

    wait(bounds->messageSeconds + 0.1);
    EXPECT_FALSE(bounds->returning());
    EXPECT_FALSE(at("/HUD/EdgeMessage").activeInHierarchy());
    EXPECT_TRUE(bounds->contains(tankPos()));
    const Ref<Object>& point = tankPlane().lastResetPoint();
    ASSERT_TRUE(point);
    EXPECT_LT(glm::distance(point->transform().position(), tankPos()), 0.5f);
  }
}

TEST_F(WorldEdge, AFlyingTankIsHeldInsideTheBoundary) {
  loadMain();
  auto* bounds = at("/WorldEdge").getComponent<WorldBounds>();
  ASSERT_NO_FATAL_FAILURE(takeOffAndClimb());
  // Put it just short of the north edge, flying north.
  tank().transform().setPosition({0.0f, 12.0f, bounds->areaMax.z - 10.0f});
  for (int i = 0; i < 300; ++i) {
    frames(1, kStep);
    // Held at the inset; within a frame the flight may carry it a step past before it is held.
    ASSERT_LE(tankPos().z, bounds->areaMax.z - bounds->flightInset + 1.0f) << "frame " << i;
  }
  EXPECT_FALSE(bounds->returning());
}

TEST_F(WorldEdge, TheCameraStaysAboveTheGroundThroughAResetAndAFall) {
  loadMain();
  const auto check = [&](const char* stage, int frameCount) {
    for (int i = 0; i < frameCount; ++i) {
      frames(1, kStep);
      ASSERT_GT(cameraPos().y, 0.3f) << stage << ", frame " << i;
    }
  };
  // Drive away, then reset: the damped height used to start from the old place.
  run("key W down");
  wait(4);
  run("key W up");
  tank().transform().setPosition({120.0f, 22.0f, 180.0f});
  check("high above a block", 60);
  run("click /HUD/ResetButton");
  check("after the reset", 300);
  // A tank dropped under the city: the camera stays over the ground while it is put back.
  tank().transform().setPosition({30.0f, -20.0f, 30.0f});
  check("under the city", 200);
  EXPECT_TRUE(at("/WorldEdge").getComponent<WorldBounds>()->contains(tankPos()));
}

TEST_F(WorldEdge, ALongRandomDriveNeverLeavesTheWorld) {
  loadMain();
  auto* bounds = at("/WorldEdge").getComponent<WorldBounds>();
  auto* input = world.service<InputState>();
  ASSERT_NE(input, nullptr);
  uint32_t seed = 12345u;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  const char* actions[] = {"gas", "brake", "left", "right", "handbrake"};
  bool held[5] = {};
  // A minute and a half of play here (a four-minute run of the same drive passed too; under the
  // sanitizers that takes too long for every build).
  for (int second = 0; second < 90; ++second) {
    // Every half second, a new mix of pedals and steering, mostly with the gas down; now and then a reset.
    for (int half = 0; half < 2; ++half) {
      for (int a = 0; a < 5; ++a) {
        const uint32_t r = next() % 100;
        const bool want = a == 0 ? r < 75 : a == 4 ? r < 8 : r < 30;
        if (want != held[a]) (want ? input->pressAction(actions[a]) : input->releaseAction(actions[a]));
        held[a] = want;
      }
      for (int i = 0; i < 30; ++i) {
        frames(1, kStep);
        const Vec3 p = tankPos();
        ASSERT_GT(p.y, -1.0f) << "second " << second << ": fell to " << p.y;
        ASSERT_TRUE(bounds->contains(p) || bounds->returning()) << "second " << second;
      }
    }
  }
}

}  // namespace
}  // namespace tw::game::test
