// The end of a level: the star rating, the best rating per level and the unlock.
#include "career_scene.h"

namespace tw::game {
namespace {

TEST(StarRating, OddStarScoreTruncatesBothBounds) {
  // S = 150: H = 75, Q = 37, so the 2-star bound is 112.
  const struct {
    int x, stars;
  } cases[] = {{-10, 3}, {0, 3}, {75, 3}, {76, 2}, {112, 2}, {113, 1}, {500, 1}};
  for (auto c : cases) EXPECT_EQ(starRating(150, c.x), c.stars) << "x = " << c.x;
}

using Results = CareerScene;

TEST_F(Results, TheLevelTableDecidesHowTheTimerIsRated) {
  // Level 10 rates the time left; level 26 counts up but is rated the same way, from 500.
  const struct {
    int level, timeS, scoresecond, stars;
  } cases[] = {
      {10, 50, 70, 2}, {10, 70, 50, 3}, {10, 20, 100, 1}, {26, 100, 400, 1}, {26, 250, 250, 3},
  };
  for (auto c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", TimeS " << c.timeS);
    startLevel(c.level);
    career().TargetOKClick();
    career().TimeS = c.timeS;
    results().gameover();
    EXPECT_EQ(results().scoresecond, c.scoresecond);
    EXPECT_EQ(pref("Stars"), c.stars);
    EXPECT_EQ(texture("/LevelCompleted/Panel/StarIMG"), "stars" + std::to_string(c.stars));
    EXPECT_EQ(text("/LevelCompleted/Panel/StarText"), std::to_string(c.stars) + " x100=");
  }
}

TEST_F(Results, Level26CountsUpFromZero) {
  startLevel(26);
  EXPECT_TRUE(results().TimeOn);
  career().TargetOKClick();
  wait(2.05);
  EXPECT_EQ(career().TimeS, 2);
}

TEST_F(Results, CompletionAdvancesTheLevelAndUnlocksOnlyFromTheTop) {
  // The highest unlocked level: both keys move on.
  startLevel(5, /*unlocked=*/5);
  results().gameover();
  EXPECT_EQ(pref("ParkingPlace"), 6);
  EXPECT_EQ(pref("unlockLevel"), 6);
  EXPECT_TRUE(shown("/LevelCompleted"));
  EXPECT_EQ(timeScale(), 0.0);

  // An earlier level again: only the level moves on.
  startLevel(3, /*unlocked=*/6);
  results().gameover();
  EXPECT_EQ(pref("ParkingPlace"), 4);
  EXPECT_EQ(pref("unlockLevel"), 6);

  // The last level moves neither, but its rating is kept.
  startLevel(30, /*unlocked=*/30);
  career().TimeS = 100;  // x = 600, H = 350: 1 star
  results().gameover();
  EXPECT_EQ(pref("ParkingPlace"), 30);
  EXPECT_EQ(pref("unlockLevel"), 30);
  EXPECT_EQ(pref("StarScore30"), 1);
}

TEST_F(Results, AWorseReplayKeepsTheBestRatingButShowsTheNewOne) {
  setPref("StarScore3", 3);
  startLevel(3);
  career().TimeS = 300;  // S = 300: over 225 is 1 star
  results().gameover();
  EXPECT_EQ(pref("StarScore3"), 3);
  EXPECT_EQ(pref("Stars"), 1);
  EXPECT_EQ(texture("/LevelCompleted/Panel/StarIMG"), "stars1");
}

}  // namespace
}  // namespace tw::game
