// What the tank does with the trigger volumes it enters: checkpoints of six colours, counted
// by level, and the water that ends the run.
#include "career_scene.h"

#include "kits/localization/localization.h"
#include "kits/vehicle/driving_panel.h"
#include "runtime/physics/rigidbody.h"

namespace tw::game {
namespace {

struct Colour {
  const char* tag;
  char letter;  // as written in the expectations below
};
constexpr Colour kColours[] = {{"CheckPoint", 'c'},       {"RedCheckPoint", 'r'},  {"GreenCheckPoint", 'g'},
                               {"YellowCheckPoint", 'y'}, {"BlueCheckPoint", 'b'}, {"PinkCheckPoint", 'p'}};

using Checkpoints = CareerScene;

TEST_F(Checkpoints, EachLevelCountsItsOwnColoursAndEveryCheckpointIsCollected) {
  // Level 30 asks for 40, so no test row reaches the target; the colour rule reads the stored level.
  startLevel(30);
  career().TargetOKClick();
  const struct {
    int level;
    const char* counted;  // letters of kColours
  } cases[] = {{3, "crg"}, {16, "p"}, {23, "gp"}, {24, "ry"}, {29, "rb"}, {30, "rp"}, {0, "crg"}};
  for (auto c : cases) {
    setPref("ParkingPlace", c.level);
    for (const Colour& colour : kColours) {
      SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << colour.tag);
      checkpointSounds();
      const int before = career().CurrentCheckPoint;
      Ref<Object> cp = enter("Checkpoint", colour.tag);
      const bool counts = std::string_view(c.counted).find(colour.letter) != std::string_view::npos;
      EXPECT_EQ(career().CurrentCheckPoint - before, counts ? 1 : 0);
      EXPECT_EQ(checkpointSounds(), 1);
      frame();
      EXPECT_EQ(cp.get(), nullptr);
    }
  }
}

TEST_F(Checkpoints, FreeModeCountsNothingButCollectsEverything) {
  startLevel(3);
  career().TargetOKClick();
  plane().CareerModePlayArea = 0;
  for (const Colour& colour : kColours) {
    SCOPED_TRACE(colour.tag);
    checkpointSounds();
    Ref<Object> cp = enter("Checkpoint", colour.tag);
    EXPECT_EQ(checkpointSounds(), 1);
    frame();
    EXPECT_EQ(cp.get(), nullptr);
  }
  EXPECT_EQ(career().CurrentCheckPoint, 0);
  EXPECT_EQ(text("/PlayAreaCanvas/CounterPanel/CheckPointText"), "00/09");
}

TEST_F(Checkpoints, CounterTextPadsToTwoDigitsAndKeepsLongerNumbers) {
  startLevel(30);
  career().TargetOKClick();
  const struct {
    int before, target;
    const char* shown;
  } cases[] = {{2, 10, "03/10"}, {0, 5, "01/05"}, {99, 120, "100/120"}, {119, 1000, "120/1000"}};
  for (auto c : cases) {
    career().CurrentCheckPoint = c.before;
    career().TargetCP = c.target;
    enter("Checkpoint", "RedCheckPoint");
    EXPECT_EQ(text("/PlayAreaCanvas/CounterPanel/CheckPointText"), c.shown);
  }
}

TEST_F(Checkpoints, TheTargetEndsTheLevelOnceAtEquality) {
  startLevel(5, /*unlocked=*/5);
  career().TargetOKClick();
  career().CurrentCheckPoint = 13;

  // 14 of 15: still playing.
  enter("Checkpoint", "RedCheckPoint");
  EXPECT_FALSE(shown("/LevelCompleted"));

  // 15 of 15: the results, and the level moves on to 6.
  enter("Checkpoint", "RedCheckPoint");
  EXPECT_TRUE(shown("/LevelCompleted"));
  EXPECT_EQ(pref("ParkingPlace"), 6);
  EXPECT_EQ(pref("unlockLevel"), 6);

  // One past the target still counts, but does not end the level a second time.
  enter("Checkpoint", "RedCheckPoint");
  EXPECT_EQ(text("/PlayAreaCanvas/CounterPanel/CheckPointText"), "16/15");
  EXPECT_EQ(pref("ParkingPlace"), 6);
  EXPECT_EQ(pref("unlockLevel"), 6);
}

TEST_F(Checkpoints, SeveralCollidersEnteringOneCheckpointInOneStepCollectItOnce) {
  startLevel(5, /*unlocked=*/5);
  career().TargetOKClick();
  checkpointSounds();
  enter("Checkpoint", "RedCheckPoint", /*entries=*/3);
  EXPECT_EQ(career().CurrentCheckPoint, 1);
  EXPECT_EQ(checkpointSounds(), 1);

  // At the target minus one: the results run once and the counter stops at the target.
  career().CurrentCheckPoint = 13;
  enter("Checkpoint", "GreenCheckPoint", /*entries=*/2);
  EXPECT_EQ(text("/PlayAreaCanvas/CounterPanel/CheckPointText"), "14/15");
  EXPECT_FALSE(shown("/LevelCompleted"));
  enter("Checkpoint", "CheckPoint", /*entries=*/2);
  EXPECT_EQ(text("/PlayAreaCanvas/CounterPanel/CheckPointText"), "15/15");
  EXPECT_TRUE(shown("/LevelCompleted"));
  EXPECT_EQ(pref("ParkingPlace"), 6);
  EXPECT_EQ(checkpointSounds(), 2);
}

// The same through the physics: parked a metre short of a ring and a little low, the hull and
// the rear propeller reach it in the same step and the physics reports an entry for each.
TEST_F(Checkpoints, HullAndPropellerReachingARingTogetherCountItOnce) {
  startLevel(1, /*unlocked=*/1);
  career().TargetOKClick();
  checkpointSounds();
  auto besideRing = [&](const std::string& ring) {
    const Vec3 p = at("/CheckPoints/Level1/" + ring).transform().position() + Vec3(0.0f, -0.3f, 1.0f);
    run("teleport tag:PlayerCar " + std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.z));
    wait(0.3);
    EXPECT_FALSE(world().findPath("/CheckPoints/Level1/" + ring)) << ring << " was not collected";
  };
  besideRing("Checkpoint01");
  EXPECT_EQ(text("/PlayAreaCanvas/CounterPanel/CheckPointText"), "01/05");
  EXPECT_EQ(checkpointSounds(), 1);

  career().CurrentCheckPoint = 4;
  besideRing("Checkpoint05");
  EXPECT_EQ(text("/PlayAreaCanvas/CounterPanel/CheckPointText"), "05/05");
  EXPECT_TRUE(shown("/LevelCompleted"));
  EXPECT_EQ(pref("ParkingPlace"), 2);
  EXPECT_EQ(pref("unlockLevel"), 2);
}

class Water : public CareerScene {
 protected:
  void SetUp() override {
    startLevel(3);
    career().TargetOKClick();
    frame();
  }
  vehicle::DrivingPanel& drivingPanel() { return *world().findComponent<vehicle::DrivingPanel>(); }
  Rigidbody& body() { return *tank().getComponent<Rigidbody>(); }
};

TEST_F(Water, OnTheGroundItStopsTheTankAndMutesEverything) {
  controller().isFlying = true;
  drivingPanel().isflying = true;
  checkpointSounds();

  enter("Water", "Untagged");
  EXPECT_TRUE(shown("/HUD/GameOverPanel"));
  EXPECT_TRUE(body().isKinematic);
  EXPECT_FALSE(controller().isFlying);
  EXPECT_FALSE(drivingPanel().isflying);
  EXPECT_EQ(audio().listenerVolume(), 0.0f);
  EXPECT_EQ(checkpointSounds(), 0);
  EXPECT_EQ(career().CurrentCheckPoint, 0);

  // The tank stays where it is.
  const Vec3 here = tank().transform().position();
  wait(0.5);
  EXPECT_LT(glm::distance(tank().transform().position(), here), 1e-3f);
}

TEST_F(Water, InFlightTheFlightMovementGoesOn) {
  // Deploy the wings and take off at once.
  plane().TakeOffSpeed = 0;
  plane().PlaneTakeClick();
  frame();
  ASSERT_TRUE(CarPlane::IsFlyCar(world()));

  enter("Water", "Untagged");
  EXPECT_TRUE(body().isKinematic);
  EXPECT_FALSE(controller().isFlying);
  EXPECT_FALSE(drivingPanel().isflying);
  EXPECT_TRUE(CarPlane::IsFlyCar(world()));

  const Vec3 here = tank().transform().position();
  wait(0.5);
  EXPECT_GT(glm::distance(tank().transform().position(), here), 1.0f);
}

// The panel says why the run ended, in the language the player chose.
TEST_F(CareerScene, TheWaterPanelSaysTheTankFellIntoTheWaterInEveryLanguage) {
  for (int language = 1; language <= 7; ++language) {
    const std::string culture(loc::kCultures[static_cast<std::size_t>(language - 1)]);
    SCOPED_TRACE(culture);
    setPref("Localize_Language", language);
    startLevel(3);
    career().TargetOKClick();
    frame();
    enter("Water", "Untagged");
    frame();
    const loc::LanguageTable* table = world().system<loc::Localization>()->table(culture);
    ASSERT_NE(table, nullptr);
    const auto said = table->find("FellInWater");
    ASSERT_NE(said, table->end());
    EXPECT_TRUE(shown("/HUD/GameOverPanel/Reason"));
    EXPECT_EQ(text("/HUD/GameOverPanel/Reason"), said->second);
  }
}

// A timed level's clock stands still once the run has ended in the water: its times-up panel
// never opens over the run-failed one.
TEST_F(CareerScene, AfterTheWaterTheCountDownCannotOpenTheTimesUpPanel) {
  startLevel(10);
  career().TargetOKClick();
  career().TimeS = 2;
  frame();
  enter("Water", "Untagged");
  wait(4);
  EXPECT_TRUE(shown("/HUD/GameOverPanel"));
  EXPECT_FALSE(shown("/TimesUpCanvas"));
  EXPECT_EQ(career().TimeS, 2);
}

TEST_F(Water, WaterWithACheckpointTagIsACheckpoint) {
  checkpointSounds();
  Ref<Object> cp = enter("Water", "CheckPoint");
  EXPECT_EQ(career().CurrentCheckPoint, 1);
  EXPECT_EQ(checkpointSounds(), 1);
  EXPECT_FALSE(shown("/HUD/GameOverPanel"));
  EXPECT_FALSE(body().isKinematic);
  EXPECT_EQ(audio().listenerVolume(), 1.0f);
  frame();
  EXPECT_EQ(cp.get(), nullptr);
}

}  // namespace
}  // namespace tw::game
