#include <gtest/gtest.h>

#include "runtime/ui/flight_stick.h"
#include "runtime/ui/ui_pointer_router.h"
#include "runtime/ui/ui_steering_wheel.h"
#include "tests/runtime/ui/ui_test_scene.h"

namespace tw {
namespace {

class UiPointer : public ::testing::Test {
 protected:
  // A press and a lift at the same point, as the console's click does.
  void tap(Vec2 screen, int id = 0) {
    router.down(s.world, id, screen);
    router.up(s.world, id, screen);
  }
  test::UiTestScene s;
  UiPointerRouter router;
};

TEST_F(UiPointer, ClickReachesTheHandlerWithItsArgumentOnlyWhileShownAndInteractable) {
  Object& panel = s.world.createObject("Panel", s.hud);
  Button& b = s.button("Target", {0, 0}, {100, 100}, 7, &panel);
  const Vec2 centre = s.screenAt({0, 0});

  tap(centre);
  EXPECT_EQ(s.recorder->clicks, 1);
  EXPECT_EQ(s.recorder->lastArgument, 7);

  b.interactable = false;
  tap(centre);
  b.interactable = true;
  panel.setActive(false);  // hidden with its panel
  tap(centre);
  EXPECT_EQ(s.recorder->clicks, 1);

  panel.setActive(true);
  tap(centre);
  EXPECT_EQ(s.recorder->clicks, 2);
}

TEST_F(UiPointer, ThePressLandsOnTheTopmostUsableElement) {
  Button& under = s.button("Under", {0, 0}, {200, 200}, 1);
  Button& over = s.button("Over", {0, 0}, {100, 100}, 2);  // later sibling: drawn on top
  EXPECT_EQ(hitTest(s.world, s.screenAt({0, 0})), &over);
  EXPECT_EQ(hitTest(s.world, s.screenAt({80, 0})), &under);
  EXPECT_EQ(hitTest(s.world, s.screenAt({300, 0})), nullptr);
  // A non-interactable button on top lets the press through to the one below.
  over.interactable = false;
  EXPECT_EQ(hitTest(s.world, s.screenAt({0, 0})), &under);
  over.interactable = true;
  // A canvas with a higher sort order is on top whatever the hierarchy order.
  Object& popup = s.world.createObject("Popup");
  popup.addComponent<Canvas>().sortOrder = 5;
  Button& modal = s.button("Modal", {0, 0}, {50, 50}, 3, &popup);
  Object& back = s.world.createObject("Back");
  back.addComponent<Canvas>().sortOrder = -5;
  s.button("Behind", {0, 0}, {50, 50}, 4, &back);
  EXPECT_EQ(hitTest(s.world, s.screenAt({0, 0})), &modal);
}

TEST_F(UiPointer, ClickNeedsTheLiftOverTheSameButton) {
  Button& a = s.button("A", {-200, 0}, {100, 100}, 1);
  s.button("B", {200, 0}, {100, 100}, 2);
  router.down(s.world, 0, s.screenAt({-200, 0}));
  EXPECT_TRUE(a.held());
  router.up(s.world, 0, s.screenAt({200, 0}));  // slid off onto B
  EXPECT_FALSE(a.held());
  EXPECT_EQ(s.recorder->clicks, 0);
}

TEST_F(UiPointer, EachFingerHoldsItsOwnButtonUntilItLifts) {
  Button& gas = s.button("Gas", {400, -200}, {100, 100});
  Button& fire = s.button("Fire", {-400, -200}, {100, 100});
  router.down(s.world, 1, s.screenAt({400, -200}));
  router.down(s.world, 2, s.screenAt({-400, -200}));
  EXPECT_TRUE(gas.held());
  EXPECT_TRUE(fire.held());
  router.move(s.world, 1, s.screenAt({410, -190}));
  router.up(s.world, 2, s.screenAt({-400, -200}));
  EXPECT_TRUE(gas.held());
  EXPECT_FALSE(fire.held());

  // Two fingers on one button: it stays held until the last of them lifts.
  router.down(s.world, 3, s.screenAt({400, -200}));
  router.up(s.world, 1, s.screenAt({400, -200}));
  EXPECT_TRUE(gas.held());
  router.up(s.world, 3, s.screenAt({400, -200}));
  EXPECT_FALSE(gas.held());
  EXPECT_EQ(s.recorder->clicks, 2);  // fire's lift and the last lift on gas
}

TEST_F(UiPointer, AHeldButtonLetsGoWhenHiddenOrRemoved) {
  Button& gas = s.button("Gas", {0, 0});
  router.down(s.world, 1, s.screenAt({0, 0}));
  gas.object().setActive(false);
  EXPECT_FALSE(gas.held());
  gas.object().setActive(true);
  router.down(s.world, 2, s.screenAt({0, 0}));
  s.world.destroy(gas.object());
  s.world.runFrame(1.0 / 60);
  router.up(s.world, 2, s.screenAt({0, 0}));  // must not touch the freed button
  EXPECT_EQ(s.recorder->clicks, 0);
}

TEST_F(UiPointer, TheStickKnobFollowsTheFingerWithinItsTravelAndSpringsBack) {
  FlightStick& stick = s.flightStick({-400, -200});
  Object& knob = *stick.knob;

  router.down(s.world, 4, s.screenAt({-400 + 30, -200 + 0}));  // 30 units right of centre
  EXPECT_NEAR(knob.transform().localPosition().x, 30.0f, 1e-3f);
  router.move(s.world, 4, s.screenAt({-400 + 300, -200 + 400}));  // far up and right
  const Vec3 p = knob.transform().localPosition();
  EXPECT_NEAR(glm::length(Vec2{p.x, p.y}), 50.0f, 1e-3f);
  EXPECT_NEAR(p.y / p.x, 400.0f / 300.0f, 1e-3f);  // along the finger's direction, y up
  ASSERT_TRUE(stick.dragValue());
  EXPECT_NEAR(glm::length(*stick.dragValue()), 1.0f, 1e-4f);

  // Keys or a pad cannot move it while the finger holds it.
  stick.setShown({-1, 0});
  EXPECT_NEAR(knob.transform().localPosition().x, p.x, 1e-3f);

  router.up(s.world, 4, s.screenAt({-400 + 300, -200 + 400}));
  EXPECT_EQ(knob.transform().localPosition(), Vec3(0.0f));
  EXPECT_FALSE(stick.dragValue());
}

TEST_F(UiPointer, TheSteeringWheelTurnsWithTheFingerUpToFullLock) {
  Object& o = s.world.createObject("Wheel", s.hud);
  s.place(o, {0, 0}, {200, 200});
  UiSteeringWheel& wheel = o.addComponent<UiSteeringWheel>();
  wheel.maxAngle = 90;
  router.down(s.world, 1, s.screenAt({0, 100}));    // top of the wheel
  router.move(s.world, 1, s.screenAt({100, 100}));  // a quarter turn... half of it: 45 degrees clockwise
  EXPECT_NEAR(*wheel.dragSteer(), 0.5f, 1e-3f);
  EXPECT_NEAR(o.transform().localEuler().z, 315.0f, 1e-2f);  // clockwise on screen is negative z
  router.move(s.world, 1, s.screenAt({100, -100}));  // another 90: clamped at full lock
  EXPECT_NEAR(*wheel.dragSteer(), 1.0f, 1e-4f);
  router.up(s.world, 1, s.screenAt({100, -100}));
  EXPECT_EQ(wheel.shown(), 0.0f);
}

}  // namespace
}  // namespace tw
