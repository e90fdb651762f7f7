// The chase camera: the swing when reversing, the view cycle and the choice of the tank.
#include <cmath>

#include "app/console/console.h"
#include "game/vehicle/dravik_smooth_camera.h"
#include "kits/vehicle/car_controller.h"
#include "runtime/audio/audio_system.h"
#include "tests/game/vehicle/tank_scene.h"
#include "tests/runtime/core/result_matchers.h"

namespace tw::game::test {
namespace {

using ChaseCamera = TankScene;

// True when `a` lies on the arc from `from` turning by `turn` degrees (either sign).
bool onArc(float a, float from, float turn) {
  // std::fmod keeps the sign of its first argument, so adding 360 and wrapping again brings the
  // result into 0 to 360. From 300 by 140, a heading of 20 gives -280, then 80, which lies on the
  // arc. A negative turn mirrors the difference first.
  const float along = std::fmod(std::fmod((a - from) * (turn < 0 ? -1.0f : 1.0f), 360.0f) + 360.0f, 360.0f);
  // Half a degree of slack at both ends; the second test accepts a heading just behind the start,
  // which wraps to nearly 360.
  return along <= std::abs(turn) + 0.5f || along >= 359.5f;
}

TEST_F(ChaseCamera, ReversingFasterThan03SwingsTheView140DegreesTheShortWay) {
  struct Case {
    const char* name;
    float forwardSpeed;  // m/s in the tank's frame
    float heading;       // where the camera ends up
  } cases[] = {
      {"reversing", -1.0f, 80.0f},  // 300 + 140, across 0/360
      {"reversing slowly", -0.2f, 300.0f},
      {"driving forwards", 4.0f, 300.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Gravity is off because the scene has no ground: a falling tank would upset the offsets
    // measured below.
    load({{{"name", "Tank"},
           {"euler", {0, 300, 0}},
           {"components",
            {{{"type", "Rigidbody"}, {"mass", 1000}, {"useGravity", false}},
             {{"type", "BoxCollider"}, {"size", {2, 1, 4}}}}}},
          {{"name", "Camera"}, {"components", {{{"type", "DravikSmoothCamera"}, {"UserCar", {"/Tank"}}}}}}});
    frames(1);
    auto& camera = *at("/Camera").getComponent<DravikSmoothCamera>();
    Object& tank = at("/Tank");
    ASSERT_EQ(camera.target.get(), &tank);
    // The tank faces 300 degrees, so the case's forward speed has to be turned into world axes.
    tank.getComponent<Rigidbody>()->setVelocity(tank.transform().transformDirection({0, 0, c.forwardSpeed}));

    // The camera turns the short way only, and settles behind the wanted heading.
    const float turn = std::remainder(c.heading - 300.0f, 360.0f);
    // Checked on each frame, since the end alone proves nothing: the long way from 300 to 80, 220
    // degrees backwards, stops at the same heading.
    for (int i = 0; i < 300; ++i) {
      frames(1);
      ASSERT_TRUE(onArc(at("/Camera").transform().euler().y, 300.0f, turn))
          << "frame " << i << ": " << at("/Camera").transform().euler().y;
    }
    const Transform& cam = at("/Camera").transform();
    // The remainder keeps 359.9 and 0.1 close together. The wanted heading is held to a tighter
    // tolerance than the camera's own, which only approaches it.
    EXPECT_NEAR(std::remainder(camera.rotationVector.y - c.heading, 360.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(std::remainder(cam.euler().y - c.heading, 360.0f), 0.0f, 0.1f);
    const Vec3 offset = cam.position() - tank.transform().position();
    EXPECT_NEAR(offset.y, 2.0f, 0.01f);
    EXPECT_NEAR(std::hypot(offset.x, offset.z), 6.0f, 0.01f);
  }
}

class ChaseCameraInMain : public TankScene {
 protected:
  DravikSmoothCamera& camera() { return *at("/MainCamera").getComponent<DravikSmoothCamera>(); }
  // A failed ASSERT returns from this helper only, so the calling test still runs on.
  void loadMain() {
    ASSERT_THAT(world.loadSceneNow("Main"), Succeeded());
    frames(1);
  }
  // Counts the plays since the previous call, because reading the events also removes them.
  int clicks(std::string_view source) {
    int n = 0;
    for (const AudioEvent& e : world.system<AudioSystem>()->drainEvents())
      n += e.event == "play" && e.object == source;
    return n;
  }
};

TEST_F(ChaseCameraInMain, TheCameraButtonCyclesThreeViewsWithAClick) {
  // The cycle starts at {5, 2}, not at the initial distance of 6; the fourth entry repeats the
  // first to show the wrap.
  struct View {
    float distance, height;
  } views[] = {{5, 2}, {5, 3}, {4.3f, 1.3f}, {5, 2}};
  loadMain();
  EXPECT_EQ(camera().distance, 6.0f);
  EXPECT_EQ(camera().height, 2.0f);
  // Throws away the sounds of loading, so the first count covers the first click alone.
  clicks("");
  for (const View& v : views) {
    auto r = app.console().execute("click /HUD/CameraButton");
    ASSERT_TRUE(r && r->ok) << (r ? r->error : "");
    EXPECT_EQ(camera().distance, v.distance);
    EXPECT_EQ(camera().height, v.height);
    EXPECT_EQ(clicks("/forSound/Click1"), 1);
  }
  // An index outside the cycle leaves the view alone.
  camera().camint = 7;
  // The distance and height expected next are those the fourth click left.
  camera().CameraClick();
  EXPECT_EQ(camera().distance, 5.0f);
  EXPECT_EQ(camera().height, 2.0f);
  EXPECT_EQ(camera().camint, 7);
}

TEST_F(ChaseCameraInMain, ActivatesTheChosenTankAndHoldsItInCareerMode) {
  struct Case {
    int careerMode, userCar;
    const char* tank;
  } cases[] = {
      {0, 1, "TankB"},
      {1, 2, "TankC"},
      {0, 7, "TankA"},   // a stored choice outside the list falls back to the first tank
      {1, -1, "TankA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "career " << c.careerMode << ", tank " << c.userCar);
    // Both choices are stored before the scene loads, so its start-up finds them.
    setPref("CareerMode", c.careerMode);
    setPref("UserCar", c.userCar);
    loadMain();
    for (const char* name : {"TankA", "TankB", "TankC"})
      EXPECT_EQ(at(std::string("/Tanks/") + name).activeSelf(), std::string(name) == c.tank) << name;
    Object& tank = at(std::string("/Tanks/") + c.tank);
    EXPECT_EQ(camera().target.get(), &tank);

    // Full throttle for a second: only the free-mode tank moves.
    ASSERT_TRUE(app.console().execute("key W down")->ok);
    seconds(1.0, 1.0 / 60);
    // Released so that the held key does not drive the next case's tank.
    ASSERT_TRUE(app.console().execute("key W up")->ok);
    const auto& car = *tank.getComponent<vehicle::CarController>();
    // In career mode the tank is held by its disabled controller, so full throttle has no effect.
    EXPECT_EQ(car.enabled(), c.careerMode == 0);
    if (c.careerMode == 0)
      EXPECT_GT(car.speedKmh(), 5.0f);
    else
      EXPECT_LT(std::abs(car.speedKmh()), 1.0f);
  }
}

}  // namespace
}  // namespace tw::game::test
