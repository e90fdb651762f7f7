// Starting the career scene: the first start, the run-start reset, the level table's default row
// and a stored level number that has no row.
#include "career_scene.h"

namespace tw::game {
namespace {

using LevelStart = CareerScene;

int shownGroups(CareerMode& c) {
  int n = 0;
  for (const auto& g : c.LevelCP) n += g.get() && g.get()->activeSelf();
  return n;
}

TEST_F(LevelStart, FirstStartUnlocksLevelOneOnceAndEveryStartResetsTheDrivingAids) {
  // A fresh install: the first start unlocks exactly level 1 and marks the career as started.
  setPref("CareerMode", 1);
  setPref("ParkingPlace", 1);
  const std::pair<const char*, int> aids[] = {{"abs1", 0}, {"tc0", 0}, {"rear0", 2}, {"auto0", 2}};
  for (auto [key, value] : aids) setPref(key, value);
  load();
  EXPECT_EQ(pref("unlockLevel"), 1);
  EXPECT_EQ(pref("1234567"), 100);

  // Every start writes the aid buttons back to their run-start state.
  const std::pair<const char*, int> reset[] = {{"abs1", 1}, {"tc0", 1}, {"rear0", 0}, {"auto0", 0}};
  for (auto [key, value] : reset) EXPECT_EQ(pref(key), value) << key;

  // A later start leaves the progress alone.
  setPref("unlockLevel", 7);
  load();
  EXPECT_EQ(pref("unlockLevel"), 7);
}

TEST_F(LevelStart, LevelsWithoutARowOfTheirOwnTakeTheDefaultRow) {
  for (int level : {4, 9}) {
    SCOPED_TRACE(level);
    startLevel(level);
    EXPECT_EQ(career().TargetCP, 12);
    EXPECT_EQ(results().starscore, 250);
    EXPECT_FALSE(results().TimeOn);
    EXPECT_EQ(text("/TargetCanvas/Panel/LevelNumberText"), "0" + std::to_string(level));
    ASSERT_EQ(shownGroups(career()), 1);
    EXPECT_TRUE(career().LevelCP[static_cast<std::size_t>(level - 1)].get()->activeSelf());

    // The timer counts up once play starts.
    career().TargetOKClick();
    wait(1.05);
    EXPECT_EQ(career().TimeS, 1);
    EXPECT_EQ(text("/PlayAreaCanvas/TimerPanel/Timer"), "00:01");
  }
}

TEST_F(LevelStart, ALevelNumberOutsideTheTableShowsNoGroupAndStartsNoTimer) {
  for (int level : {0, 31}) {
    SCOPED_TRACE(level);
    startLevel(level);
    EXPECT_EQ(career().LevelCP.size(), 30u);
    EXPECT_EQ(shownGroups(career()), 0);
    EXPECT_EQ(career().TargetCP, 0);
    EXPECT_FALSE(shown("/PlayAreaCanvas/TimerPanel"));
    // The target panel still waits, frozen, for its OK.
    EXPECT_TRUE(shown("/TargetCanvas"));
    EXPECT_EQ(timeScale(), 0.0);

    career().TargetOKClick();
    wait(2.05);
    EXPECT_EQ(career().TimeS, 0);
    EXPECT_FALSE(shown("/PlayAreaCanvas/TimerPanel"));
  }
}

}  // namespace
}  // namespace tw::game
