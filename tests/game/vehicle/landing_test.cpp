// Landing on wheel contact: only on "CITY" ground and only once the 3 s climb-out is over.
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
    EXPECT_TRUE(CarPlane::IsFlyCar);
    EXPECT_FALSE(plane().IsTriger);

    // Stage 2: the climb-out is over: city ground lands the tank, other ground never does.
    seconds(0.5);
    EXPECT_EQ(CarPlane::IsFlyCar, !c.lands);
    EXPECT_EQ(plane().IsFan, !c.lands);
    EXPECT_EQ(plane().IsTriger, !c.lands);
    EXPECT_EQ(body().useGravity, c.lands);
    EXPECT_EQ(at("/Icon").getComponent<UiRawImage>()->texture.name, c.lands ? "planered" : "planegreen");
    EXPECT_EQ(at("/Stick").activeSelf(), !c.lands);
    const AnimationState& clip = *at("/Tank").getComponent<Animation>()->state(CarPlane::kWingClip);
    EXPECT_EQ(clip.speed(), c.lands ? -1.0f : 1.0f);
    seconds(3.0);
    EXPECT_EQ(CarPlane::IsFlyCar, !c.lands);
  }
}

}  // namespace
}  // namespace tw::game::test
