#include <gtest/gtest.h>

#include "runtime/input/input_system.h"
#include "runtime/input/sdl_input.h"
#include "runtime/ui/ui_menu.h"
#include "runtime/ui/button_hold.h"
#include "runtime/ui/flight_stick.h"
#include "tests/runtime/ui/ui_test_scene.h"

namespace tw {
namespace {

InputBindings bindingsFrom(const char* json) {
  BindingsLoad r = parseBindings(json, "test");
  EXPECT_TRUE(r.ok()) << r.failure().message();
  return r.ok() ? std::move(r->bindings) : InputBindings{};
}

class InputSystemTest : public ::testing::Test {
 protected:
  InputSystemTest()
      : input(InputSystem::install(s.world, bindingsFrom(R"({"keys": {
          "W": "gas", "Up": "gas", "P": "press:Pause", "G": "press:/HUD/Gas",
          "Escape": "press:Resume|Pause", "F": "press:Fire",
          "I": "stick_up", "L": "stick_right"}})"))),
        state(input.state()) {}
  void frame() { s.world.runFrame(1.0 / 60); }

  test::UiTestScene s;
  InputSystem& input;
  InputState& state;
};

TEST_F(InputSystemTest, KeysHoldActionsWhileAnyBoundKeyIsDown) {
  EXPECT_EQ(s.world.service<InputState>(), &state);
  state.setKey("W", true);
  state.setKey("Up", true);
  frame();
  EXPECT_TRUE(state.action("gas"));
  state.setKey("w", false);
  frame();
  EXPECT_TRUE(state.action("gas"));  // Up still holds it
  state.setKey("Up", false);
  frame();
  EXPECT_FALSE(state.action("gas"));
}

TEST_F(InputSystemTest, AKeyBoundToAButtonHoldsItAndClicksOnRelease) {
  Button& pause = s.button("Pause", {500, 300}, {80, 80}, 9);
  Button& gas = s.button("Gas", {400, -200});
  state.setKey("P", true);
  state.setKey("G", true);
  frame();
  EXPECT_TRUE(pause.held());
  EXPECT_TRUE(gas.held());
  state.setKey("P", false);
  frame();
  EXPECT_FALSE(pause.held());
  EXPECT_EQ(s.recorder->clicks, 1);
  EXPECT_EQ(s.recorder->lastArgument, 9);

  // A hidden button is not pressed by its key.
  pause.object().setActive(false);
  state.setKey("P", true);
  frame();
  state.setKey("P", false);
  frame();
  EXPECT_EQ(s.recorder->clicks, 1);
}

TEST_F(InputSystemTest, AKeyWithSeveralButtonsHoldsTheFirstAFingerCouldReach) {
  Button& pause = s.button("Pause", {500, 300}, {80, 80}, 1);
  Button& resume = s.button("Resume", {0, 0}, {160, 80}, 2);
  auto tap = [&](const char* key) {
    state.setKey(key, true);
    frame();
    state.setKey(key, false);
    frame();
  };

  // Resume hidden: Escape pauses.
  resume.object().setActive(false);
  tap("Escape");
  EXPECT_EQ(s.recorder->lastArgument, 1);
  // Resume shown: the same key resumes.
  resume.object().setActive(true);
  tap("Escape");
  EXPECT_EQ(s.recorder->lastArgument, 2);
  EXPECT_EQ(s.recorder->clicks, 2);

  // A panel over the pause button takes it out of reach of every key, as of a finger.
  resume.object().setActive(false);
  Button& cover = s.button("Cover", {0, 0}, {1280, 720});
  cover.onClick = {};
  tap("Escape");
  tap("P");
  EXPECT_EQ(s.recorder->clicks, 2);
  EXPECT_FALSE(pause.held());
}

TEST_F(InputSystemTest, AHoldButtonCallsItsHandlersWhenTheButtonGoesDownAndUp) {
  Button& fire = s.button("Fire", {0, 0});
  fire.onClick = {};
  auto& hold = fire.object().addComponent<ButtonHold>();
  hold.onDown = {&s.recorder->object(), "ClickRecorder", "Hit", 1, {}};
  hold.onUp = {&s.recorder->object(), "ClickRecorder", "Hit", 0, {}};

  // A key holds it: down once, however long.
  state.setKey("F", true);
  frame();
  frame();
  EXPECT_EQ(s.recorder->clicks, 1);
  EXPECT_EQ(s.recorder->lastArgument, 1);
  state.setKey("F", false);
  frame();
  EXPECT_EQ(s.recorder->clicks, 2);
  EXPECT_EQ(s.recorder->lastArgument, 0);

  // A finger, and the button hidden mid-hold: that lets go too.
  state.pointerDown(3, s.screenAt({0, 0}));
  frame();
  EXPECT_EQ(s.recorder->lastArgument, 1);
  fire.object().setActive(false);
  frame();
  EXPECT_EQ(s.recorder->clicks, 4);
  EXPECT_EQ(s.recorder->lastArgument, 0);
}

TEST_F(InputSystemTest, TwoTouchesHoldTwoButtonsAndFocusLossLetsGoOfBoth) {
  Button& gas = s.button("Gas", {400, -200});
  Button& brake = s.button("Brake", {200, -200});
  state.pointerDown(11, s.screenAt({400, -200}));
  state.pointerDown(12, s.screenAt({200, -200}));
  frame();
  EXPECT_TRUE(gas.held());
  EXPECT_TRUE(brake.held());
  state.pointerUp(12, s.screenAt({200, -200}));
  frame();
  EXPECT_TRUE(gas.held());
  EXPECT_FALSE(brake.held());
  state.setKey("W", true);
  state.releaseAll();  // the window lost focus
  frame();
  EXPECT_FALSE(gas.held());
  EXPECT_FALSE(state.action("gas"));
  EXPECT_TRUE(state.pointers().empty());
}

TEST_F(InputSystemTest, TheKnobShowsKeysPadAndFingerWithinItsTravel) {
  FlightStick& stick = s.flightStick({-400, -200});
  Object& knob = *stick.knob;
  auto knobAt = [&] {
    const Vec3 p = knob.transform().localPosition();
    return Vec2{p.x, p.y};
  };

  // Keys for up and right together: a diagonal no longer than the travel.
  state.setKey("I", true);
  state.setKey("L", true);
  frame();
  EXPECT_NEAR(knobAt().x, 50.0f / std::sqrt(2.0f), 1e-3f);
  EXPECT_NEAR(knobAt().y, 50.0f / std::sqrt(2.0f), 1e-3f);
  state.setKey("I", false);
  state.setKey("L", false);
  frame();
  EXPECT_EQ(knobAt(), Vec2(0.0f));  // springs back at once

  // A pad (or the console) beyond full deflection is clamped.
  state.setStick({0, -3});
  frame();
  EXPECT_NEAR(knobAt().y, -50.0f, 1e-3f);
  state.setStick({0, 0});

  // A finger wins over the keys and the state reports the finger's stick.
  state.setKey("L", true);
  state.pointerDown(5, s.screenAt({-400, -200 + 25}));  // half-way up
  frame();
  EXPECT_NEAR(knobAt().x, 0.0f, 1e-3f);
  EXPECT_NEAR(knobAt().y, 25.0f, 1e-3f);
  EXPECT_NEAR(state.stick().y, 0.5f, 1e-4f);
  state.pointerUp(5, s.screenAt({-400, -200 + 25}));
  frame();
  EXPECT_NEAR(knobAt().x, 50.0f, 1e-3f);  // back to what the keys say

  // Inverted pitch changes what the plane reads, not where the knob is drawn. New bindings
  // let go of what the old ones held (L would otherwise hold stick_right for ever).
  InputBindings inverted;
  inverted.invertStickPitch = true;
  input.setBindings(std::move(inverted));
  state.setStick({0, 1});
  frame();
  EXPECT_NEAR(knobAt().y, 50.0f, 1e-3f);
  EXPECT_NEAR(state.flightStick().y, -1.0f, 1e-4f);
}

// A pad's left stick works a menu as the d-pad does: out of its dead zone it moves the focus
// once, and held there it moves again after a pause, then at a steady rate. The events are
// the pad's own axis events, through the same path as a real pad's.
TEST_F(InputSystemTest, TheLeftStickMovesAMenusFocusWithADeadZoneAndAHeldRepeat) {
  s.hud->addComponent<UiMenu>();
  Button* row[] = {&s.button("A", {-300, 0}), &s.button("B", {0, 0}), &s.button("C", {300, 0})};
  const UiMenu& menu = *s.hud->getComponent<UiMenu>();
  auto focusedIndex = [&] {
    for (int i = 0; i < 3; ++i)
      if (menu.focused.get() == row[i]) return i;
    return -1;
  };
  auto stickX = [&](float x) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    e.caxis.value = static_cast<Sint16>(x * 32767.0f);
    ASSERT_TRUE(applySdlEvent(e, state, SdlInputConfig{}));
  };
  auto framesFor = [&](float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) frame();
  };

  stickX(0.3f);  // resting off centre, inside the dead zone
  framesFor(1.0f);
  EXPECT_EQ(focusedIndex(), -1);

  const struct {
    float stick;    // where the stick is pushed (or kept)
    float seconds;  // then held for this long
    int focused;    // the button with the focus afterwards
  } steps[] = {
      {1.0f, 0.0f, 0},   // the first push shows the focus where it starts
      {1.0f, 0.3f, 0},   // held: nothing more before the pause is over
      {1.0f, 0.2f, 1},   // past 0.4 s: one step to the right
      {0.4f, 0.1f, 2},   // eased back but still out: it keeps repeating, 0.15 s apart
      {0.2f, 1.0f, 2},   // let go: no further move
      {-1.0f, 0.0f, 1},  // pushed the other way: a step at once
      {0.0f, 0.0f, 1},
  };
  for (const auto& step : steps) {
    stickX(step.stick);
    frame();
    framesFor(step.seconds);
    EXPECT_EQ(focusedIndex(), step.focused) << "stick " << step.stick << " held " << step.seconds << " s";
  }

  // The d-pad: its press moves once, and holding it repeats on the same clock.
  state.setPadButton("dpleft", true);
  frame();
  EXPECT_EQ(focusedIndex(), 0);
  state.setPadButton("dpleft", false);
  state.setPadButton("dpright", true);
  frame();
  EXPECT_EQ(focusedIndex(), 1);
  framesFor(0.5f);
  EXPECT_EQ(focusedIndex(), 2);
}

}  // namespace
}  // namespace tw
