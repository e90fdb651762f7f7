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

// What a scene or the console may write: a level number past the last level and negative counts
// are refused with the field's limits; the ends of each range are taken.
TEST_F(LevelStart, TheCareerFieldsRefuseValuesOutsideTheirRanges) {
  load();
  const struct Case {
    const char* line;
    const char* refusal;  // nullptr: taken
  } cases[] = {
      {"set tag:MainCamera CareerMode.LevelNo 30", nullptr},
      {"set tag:MainCamera CareerMode.LevelNo 31", "expects 0 to 30, got 31"},
      {"set tag:MainCamera CareerMode.CurrentCheckPoint -1", "expects 0 to 10000, got -1"},
      {"set tag:MainCamera CareerMode.TargetCP 10000", nullptr},
      {"set tag:MainCamera CareerMode.TimeS -1", "expects 0 to 1000000 s, got -1"},
      {"set tag:MainCamera GameOver.starscore -1", "expects 0 to 1000000, got -1"},
      {"set tag:MainCamera GameOver.scoresecond -1", nullptr},  // a time left beyond the star score
  };
  for (const Case& c : cases) {
    auto r = app.console().execute(c.line);
    ASSERT_TRUE(r) << c.line;
    EXPECT_EQ(r->ok, c.refusal == nullptr) << c.line << ": " << r->error;
    if (c.refusal) {
      EXPECT_NE(r->error.find(c.refusal), std::string::npos) << c.line << ": " << r->error;
    }
  }
}

}  // namespace
}  // namespace tw::game
