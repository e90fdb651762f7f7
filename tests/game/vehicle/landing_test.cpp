// Landing on wheel contact: only on "CITY" ground and only once the 3 s climb-out is over.
#include "kits/vehicle/car_controller.h"
#include "runtime/anim/animation.h"
#include "runtime/physics/wheel_collider.h"
#include "runtime/ui/ui_image.h"
#include "tests/game/vehicle/tank_scene.h"

namespace tw::game::test {
namespace {

using Landing = TankScene;

TEST_F(Landing, WheelsOnCityGroundLandTheTankOnlyAfterTheClimbOut) {
  struct Case {
    const char* groundTag;
    bool lands;
  } cases[] = {{"CITY", true}, {"Road", false}, {"Building", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.groundTag);
    // The hull hovers 0.3 m over the ground; the wheels reach it.
    Json objects = tankObjects({.position = {0.0f, 0.8f, 0.0f}, .wheels = true});
    objects.push_back(groundObject(c.groundTag));
    load(objects);
    startFloating();
    takeOff();

    // Stage 1: the climb-out: the wheels touch the ground every frame and the flight goes on.
    for (int i = 0; i < 140; ++i) {  // 2.8 s
      frames(1);
      ASSERT_TRUE(at("/Tank/FL").getComponent<WheelCollider>()->isGrounded()) << "frame " << i;
    }
    EXPECT_TRUE(CarPlane::IsFlyCar(world));
    EXPECT_FALSE(plane().IsTriger);

    // Stage 2: the climb-out is over: city ground lands the tank, other ground never does.
    seconds(0.5);
    EXPECT_EQ(CarPlane::IsFlyCar(world), !c.lands);
    EXPECT_EQ(plane().IsFan, !c.lands);
    EXPECT_EQ(plane().IsTriger, !c.lands);
    EXPECT_EQ(body().useGravity, c.lands);
    EXPECT_EQ(at("/Icon").getComponent<UiRawImage>()->texture.name, c.lands ? "planered" : "planegreen");
    EXPECT_EQ(at("/Stick").activeSelf(), !c.lands);
    const AnimationState& clip = *at("/Tank").getComponent<Animation>()->state(CarPlane::kWingClip);
    EXPECT_EQ(clip.speed(), c.lands ? -1.0f : 1.0f);
    seconds(3.0);
    EXPECT_EQ(CarPlane::IsFlyCar(world), !c.lands);
  }
}

// A main propeller broken in flight brings the tank down on the first city ground its wheels
// touch, climb-out or not, and hands the driving kit back: a kit left frozen after such a
// landing would leave the tank on the road unable to drive.
TEST_F(Landing, ABrokenMainPropellerLandsOnCityGroundAndUnfreezesTheKit) {
  struct Case {
    const char* groundTag;
    bool lands;
  } cases[] = {{"CITY", true}, {"Road", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.groundTag);
    TankOptions o{.position = {0.0f, 0.8f, 0.0f}, .wheels = true};
    o.components.push_back({{"type", "CarController"}});
    Json objects = tankObjects(o);
    objects.push_back(groundObject(c.groundTag));
    load(objects);
    startFloating();
    takeOff();
    frames(10);
    const auto& kit = *at("/Tank").getComponent<vehicle::CarController>();
    ASSERT_TRUE(CarPlane::IsFlyCar(world));
    ASSERT_TRUE(kit.isFlying) << "the take-off freezes the kit";

    plane().IsMainFan = true;  // broken in a crash
    frames(1);
    EXPECT_EQ(CarPlane::IsFlyCar(world), !c.lands);
    EXPECT_EQ(kit.isFlying, !c.lands);
    EXPECT_EQ(body().useGravity, c.lands);
    EXPECT_EQ(at("/Stick").activeSelf(), !c.lands);
    EXPECT_EQ(at("/Icon").getComponent<UiRawImage>()->texture.name, c.lands ? "planered" : "planegreen");
  }
}

}  // namespace
}  // namespace tw::game::test

namespace tw::game::test {
namespace {

// A hit on a city object or a building ends the flight once the climb-out is over, whatever the
// wheels touch: the hull meets the object and the wings fold as in a normal landing. The tank
// carries a propeller collider ("FAN") well clear of the ground, so only the hull touches.
TEST_F(Landing, HullTouchingCityOrBuildingAfterTheClimbOutLandsWithTheWingsFolding) {
  struct Case {
    const char* tag;
    bool lands;
  } cases[] = {{"CITY", true}, {"Building", true}, {"Road", false}, {"Untagged", false}};
  const Json propeller = {{"name", "PropMain"},
                          {"tag", "FAN"},
                          {"position", {0.0f, 1.2f, -1.5f}},
                          {"components", {{{"type", "BoxCollider"}, {"size", {1.6f, 1.6f, 0.2f}}}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    // The hull's bottom hovers 0.3 m over the object.
    Json objects = tankObjects({.position = {0.0f, 0.8f, 0.0f}, .children = Json::array({propeller})});
    objects.push_back(groundObject(c.tag));
    load(objects);
    startFloating();
    takeOff();
    seconds(3.2);
    ASSERT_TRUE(CarPlane::IsFlyCar(world));
    ASSERT_TRUE(plane().IsTriger) << "the climb-out should be over";

    // Lower the hull 2 cm into the object's top.
    const Vec3 p = at("/Tank").transform().position();
    at("/Tank").transform().setPosition({p.x, 0.48f, p.z});
    frames(2);
    EXPECT_EQ(CarPlane::IsFlyCar(world), !c.lands);
    EXPECT_EQ(plane().IsFan, !c.lands);
    EXPECT_EQ(plane().IsTriger, !c.lands);
    EXPECT_FALSE(plane().IsMainFan);  // a normal landing, not a crash
    EXPECT_EQ(body().useGravity, c.lands);
    EXPECT_EQ(at("/Icon").getComponent<UiRawImage>()->texture.name, c.lands ? "planered" : "planegreen");
    EXPECT_EQ(at("/Stick").activeSelf(), !c.lands);
    const AnimationState& clip = *at("/Tank").getComponent<Animation>()->state(CarPlane::kWingClip);
    EXPECT_EQ(clip.speed(), c.lands ? -1.0f : 1.0f);
  }
}

}  // namespace
}  // namespace tw::game::test
