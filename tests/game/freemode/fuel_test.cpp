// Free roam's fuel: the count-down and its display, running dry, refuel and double fuel through
// a rewarded video, the no-internet and try-again paths, and pause.
#include "tests/game/freemode/free_roam_scene.h"

#include "game/vehicle/car_plane.h"
#include "runtime/physics/collider.h"

namespace tw::game {
namespace {

// The tank enters a water volume, as a drive into a pond ends.
void fallIntoWater(World& w) {
  Object& water = w.createObject("Water");
  water.transform().setPosition(Vec3(0.0f, -500.0f, 0.0f));
  auto& volume = water.addComponent<SphereCollider>();
  volume.setTrigger(true);
  w.findWithTag("PlayerCar")->getComponent<CarPlane>()->onTriggerEnter(volume);
}

TEST_F(FreeRoamScene, AFullTankCountsDownToTheOutOfFuelPanelWithTheWorldFrozenAndSilent) {
  load();
  // The first second of play went by while the ad manager's requests came back.
  free().TimeS = 300;
  frames(1);
  EXPECT_EQ(clock(), "05:00");
  wait(1.0);
  EXPECT_EQ(clock(), "04:59");
  EXPECT_EQ(free().fullTank, 300);

  // Run it almost dry, then dry.
  free().TimeS = 2;
  wait(1.0);
  EXPECT_EQ(clock(), "00:01");
  EXPECT_FALSE(shown("/LowFuelAlert"));
  wait(1.0);
  EXPECT_EQ(clock(), "00:00");
  EXPECT_TRUE(shown("/LowFuelAlert"));
  EXPECT_EQ(timeScale(), 0.0);
  EXPECT_EQ(audio().listenerVolume(), 0.0f);
  EXPECT_TRUE(controller().isFlying);  // the kit's freeze switch

  // Frozen: nothing runs down any more.
  wait(3.0);
  EXPECT_EQ(free().TimeS, 0);
}

// Once the run has ended in the water the tank runs dry no more: no out-of-fuel panel opens over
// the run-failed one.
TEST_F(FreeRoamScene, AfterTheWaterTheFuelClockStandsStill) {
  load();
  free().TimeS = 2;
  fallIntoWater(world());
  wait(4.0);
  EXPECT_TRUE(shown("/HUD/GameOverPanel"));
  EXPECT_FALSE(shown("/LowFuelAlert"));
  EXPECT_EQ(free().TimeS, 2);
}

// The run-failed panel leaves the fuel and pause buttons beside it usable; neither brings the run
// back: no pause panel opens over it, and a reward leaves the world silent.
TEST_F(FreeRoamScene, AfterTheWaterNeitherPauseNorAFuelRewardBringsTheRunBack) {
  load();
  fallIntoWater(world());
  frames(1);
  ASSERT_TRUE(shown("/HUD/GameOverPanel"));
  ASSERT_EQ(audio().listenerVolume(), 0.0f);

  refuel();
  watchAndClose();
  afterClose();
  EXPECT_EQ(free().TimeS, 300);
  EXPECT_TRUE(shown("/HUD/GameOverPanel"));
  EXPECT_EQ(audio().listenerVolume(), 0.0f);

  run("call tag:MainCamera playarea.PauseClick");
  frames(1);
  EXPECT_FALSE(shown("/Pause"));
}

TEST_F(FreeRoamScene, DoubleFuelAndRefuelRestartTheCountDownFromTheFullTank) {
  struct Case {
    const char* button;
    int purpose;
    const char* clock;
  };
  for (const Case& c : {Case{"/FuelCanvas/DoubleFuelButton", 2, "10:00"}, Case{"/FuelCanvas/RefuelButton", 1, "05:00"}}) {
    SCOPED_TRACE(c.button);
    load();
    free().TimeS = 1;
    wait(1.1);
    ASSERT_TRUE(shown("/LowFuelAlert"));

    press(c.button);
    EXPECT_EQ(pref("Fuel"), c.purpose);
    EXPECT_FALSE(usable(c.button));
    ASSERT_NE(sdk().openAd(), nullptr);
    watchAndClose();

    EXPECT_EQ(clock(), c.clock);
    EXPECT_EQ(pref("Fuel"), 0);
    EXPECT_TRUE(usable(c.button));
    EXPECT_FALSE(shown("/LowFuelAlert"));
    EXPECT_EQ(timeScale(), 1.0);
    EXPECT_EQ(audio().listenerVolume(), 1.0f);
    EXPECT_TRUE(audio().paused());  // the video's sound pause ends a second of real time later
    afterClose();
    EXPECT_FALSE(audio().paused());
    EXPECT_FALSE(controller().isFlying);
    EXPECT_EQ(free().fullTank, 300);  // the full tank never changes

    const int before = free().TimeS;
    wait(2.0);
    EXPECT_EQ(free().TimeS, before - 2);
  }
}

TEST_F(FreeRoamScene, ARewardDuringARunningCountDownLeavesOneCountDown) {
  load();
  free().TimeS = 200;  // still driving
  refuel();
  watchAndClose();
  ASSERT_EQ(free().TimeS, 300);
  wait(5.0);
  EXPECT_EQ(free().TimeS, 295);  // one second of fuel per second, not two
}

TEST_F(FreeRoamScene, OfflineAFuelButtonShowsTheNoInternetPanelAndRequestsNothing) {
  load();
  run("network off");
  const uint64_t loads = sdk().network().loadsAnswered();
  setPref("Fuel", 0);
  doubleFuel();
  EXPECT_TRUE(shown("/NoInternetAlert"));
  EXPECT_EQ(pref("Fuel"), 0);
  EXPECT_TRUE(usable("/FuelCanvas/DoubleFuelButton"));
  EXPECT_EQ(sdk().openAd(), nullptr);
  EXPECT_EQ(sdk().shows(), 0u);
  wait(1.0);
  EXPECT_EQ(sdk().network().loadsAnswered(), loads);

  run("click /NoInternetAlert/Panel/NoInternetOk");
  frames(1);
  EXPECT_FALSE(shown("/NoInternetAlert"));
}

TEST_F(FreeRoamScene, WithNoVideoReadyTheTryAgainPanelAppearsAndItsOkFreesBothButtons) {
  // Every rewarded load fails, the two retries too, so no video is ready.
  for (int i = 0; i < 3; ++i) run("ads queue rewarded fail No fill");
  load();
  wait(1.0);  // the two retries, half a second each
  ASSERT_FALSE(VantorDemoScript::IsRewardedAdsAvailable(world()));
  refuel();
  EXPECT_TRUE(shown("/Add/TryAgain"));
  EXPECT_EQ(pref("Fuel"), 0);
  EXPECT_FALSE(usable("/FuelCanvas/RefuelButton"));
  EXPECT_EQ(sdk().openAd(), nullptr);

  run("click /Add/TryAgain/Panel/OK");
  wait(0.6);
  EXPECT_FALSE(shown("/Add/TryAgain"));
  EXPECT_TRUE(usable("/FuelCanvas/RefuelButton"));
  EXPECT_TRUE(usable("/FuelCanvas/DoubleFuelButton"));
  // The try-again press asked for a new video, which has come by now.
  EXPECT_TRUE(VantorDemoScript::IsRewardedAdsAvailable(world()));
}

TEST_F(FreeRoamScene, AVideoClosedWithoutARewardLeavesFuelPendingForTheNextReward) {
  load();
  free().TimeS = 1;
  wait(1.1);
  doubleFuel();
  run("ads close skip");
  afterClose();
  EXPECT_EQ(pref("Fuel"), 2);
  EXPECT_EQ(free().TimeS, 0);
  EXPECT_TRUE(shown("/LowFuelAlert"));

  // The next reward, from whichever button, applies the pending purpose.
  VantorDemoScript::ShowRewarded(world());
  frames(2);
  watchAndClose();
  EXPECT_EQ(pref("Fuel"), 0);
  EXPECT_EQ(free().TimeS, 600);
}

TEST_F(FreeRoamScene, ARewardAfterLeavingFreeModeClearsFuelAndGrantsNothing) {
  load();
  setPref("Fuel", 1);
  run("load CareerMode");
  wait(1.0);
  ASSERT_EQ(world().findComponent<playarea>(), nullptr);
  VantorDemoScript::ShowRewarded(world());
  frames(2);
  watchAndClose();
  EXPECT_EQ(pref("Fuel"), 0);
}

TEST_F(FreeRoamScene, WithFuelZeroARewardChangesNothing) {
  load();
  free().TimeS = 100;
  setPref("Fuel", 0);
  VantorDemoScript::ShowRewarded(world());
  frames(2);
  watchAndClose();
  EXPECT_EQ(pref("Fuel"), 0);
  EXPECT_LT(free().TimeS, 100);
}

TEST_F(FreeRoamScene, PauseStopsTheFuelAndResumeContinuesFromTheSameValue) {
  load();
  free().TimeS = 100;
  run("call tag:MainCamera playarea.PauseClick");
  frames(1);
  wait(5.0);
  EXPECT_EQ(free().TimeS, 100);
  EXPECT_TRUE(shown("/Pause"));
  run("call tag:MainCamera playarea.ResumeClick");
  wait(3.0);
  EXPECT_EQ(free().TimeS, 97);
}

// The fuel buttons stay usable over the pause panel: the reward fills the tank, but the world
// stays held (time, kit and sound) until RESUME, and no fuel runs down under the panel.
TEST_F(FreeRoamScene, ARewardWhilePausedFillsTheTankAndLeavesTheWorldPaused) {
  load();
  free().TimeS = 200;
  run("call tag:MainCamera playarea.PauseClick");
  frames(1);
  refuel();
  watchAndClose();
  afterClose();
  EXPECT_EQ(free().TimeS, 300);
  EXPECT_TRUE(shown("/Pause"));
  EXPECT_EQ(timeScale(), 0.0);
  EXPECT_EQ(audio().listenerVolume(), 0.0f);
  EXPECT_TRUE(controller().isFlying);  // the kit's freeze switch
  wait(3.0);
  EXPECT_EQ(free().TimeS, 300);

  run("call tag:MainCamera playarea.ResumeClick");
  wait(2.0);
  EXPECT_EQ(free().TimeS, 298);
  EXPECT_EQ(timeScale(), 1.0);
}

// The tank's limits: a written tank outside 0..1e6 s is refused with the field's name, and the
// largest one still doubles without leaving the range of an int.
TEST_F(FreeRoamScene, TheTankRefusesValuesOutsideItsRangeAndTheLargestDoublesSafely) {
  load();
  const struct Case {
    const char* line;
    bool ok;
  } cases[] = {
      {"set tag:MainCamera playarea.TimeS 0", true},
      {"set tag:MainCamera playarea.TimeS 1000000", true},
      {"set tag:MainCamera playarea.TimeS 1000001", false},
      {"set tag:MainCamera playarea.TimeS -1", false},
      {"set tag:MainCamera playarea.temptime 2000000000", false},
      {"set tag:MainCamera playarea.temptime 1000000", true},
  };
  for (const Case& c : cases) {
    auto r = app.console().execute(c.line);
    ASSERT_TRUE(r) << c.line;
    EXPECT_EQ(r->ok, c.ok) << c.line << ": " << r->error;
    if (!c.ok) {
      EXPECT_NE(r->error.find("expects 0 to 1000000"), std::string::npos) << r->error;
    }
  }
  run("call tag:MainCamera playarea.DFuel");
  EXPECT_EQ(free().TimeS, 2'000'000);
}

}  // namespace
}  // namespace tw::game
