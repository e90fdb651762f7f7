// While the world is frozen (pause, out of fuel, or the time scale alone) the flight stick, held
// by keys, the pad or a finger, turns nothing, and keys and the pad leave it centred on screen:
// the player resumes at the attitude the world froze at.
#include <functional>

#include "game/vehicle/car_plane.h"
#include "runtime/input/input_state.h"
#include "runtime/ui/ui_rect.h"
#include "runtime/ui/ui_viewport.h"
#include "tests/game/headless_game.h"

namespace tw::game {
namespace {

class FrozenFlight : public HeadlessGame {
 protected:
  // Each case enters its mode scene as the loading screen does, at time scale 1.
  void careerLevel() {
    world().setTimeScale(1.0);
    setPref("CareerMode", 1);
    setPref("1234567", 100);
    setPref("unlockLevel", 30);
    setPref("ParkingPlace", 1);
    run("load CareerMode");
    run("call tag:MainCamera CareerMode.TargetOKClick");
    frames(1);
  }
  void freeRoam() {
    world().setTimeScale(1.0);
    setPref("CareerMode", 0);
    run("load Main");
    frames(1);
  }
  // The tank airborne with the stick on screen, as after a take-off.
  void fly() {
    Object& tank = *world().findWithTag("PlayerCar");
    tank.getComponent<CarPlane>()->IsFlyCar() = true;
    at("/HUD/FlightStick").setActive(true);
  }
  Vec3 nose() { return world().findWithTag("PlayerCar")->transform().forward(); }
  Vec3 knob() { return at("/HUD/FlightStick/Knob").transform().localPosition(); }
};

TEST_F(FrozenFlight, NoKeyOrPadStickTurnsTheTankWhileTheWorldIsFrozen) {
  using Step = std::function<void()>;
  const Step career = [this] { careerLevel(); };
  const Step free = [this] { freeRoam(); };
  const struct Case {
    const char* name;
    Step start;
    Step freeze;
  } cases[] = {
      {"career pause", career, [this] { run("call tag:MainCamera CareerMode.PauseClick"); }},
      {"free-roam pause", free, [this] { run("call tag:MainCamera playarea.PauseClick"); }},
      {"out of fuel", free,
       [this] {
         run("set tag:MainCamera playarea.TimeS 1");
         wait(1.1);
         ASSERT_TRUE(at("/LowFuelAlert").activeSelf());
       }},
      {"time scale 0 alone", career, [this] { world().setTimeScale(0.0); }},
  };
  const struct Input {
    const char* name;
    const char* hold;
    const char* letGo;
  } inputs[] = {{"key J", "key J down", "key J up"}, {"pad stick", "stick -1 0.5", "stick 0 0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.start();
    c.freeze();
    ASSERT_EQ(timeScale(), 0.0);
    fly();
    for (const Input& in : inputs) {
      SCOPED_TRACE(in.name);
      const Vec3 before = nose();
      run(in.hold);
      frames(30);
      EXPECT_LT(glm::distance(nose(), before), 1e-4f);
      EXPECT_LT(glm::length(knob()), 1e-4f);
      run(in.letGo);
      frames(1);
    }
  }
}

// A finger already on the stick when the pause comes keeps it pushed over: the frozen tank
// still holds its attitude.
TEST_F(FrozenFlight, AFingerHoldingTheStickTurnsNothingOnceTheWorldIsFrozen) {
  careerLevel();
  fly();
  frames(1);
  const Vec2 centre = at("/HUD/FlightStick").getComponent<UiRect>()->screenRect(viewportSize(world())).center();
  InputState& input = *world().service<InputState>();
  input.pointerDown(3, centre);
  input.pointerMove(3, centre + Vec2(40.0f, 0.0f));
  frames(2);
  ASSERT_GT(glm::length(knob()), 1.0f) << "the finger pushes the stick";
  run("call tag:MainCamera CareerMode.PauseClick");
  const Vec3 before = nose();
  frames(30);
  EXPECT_LT(glm::distance(nose(), before), 1e-4f);
  input.pointerUp(3, centre);
}

}  // namespace
}  // namespace tw::game
