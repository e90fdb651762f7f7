// Opening the career scene on its level select screen.
#include "career_scene.h"

namespace tw::game {
namespace {

using SelectScreen = CareerScene;

std::string levelButton(int level) {
  return "/ChooseLevelCanvas/Levels/Level" + std::string(level < 10 ? "0" : "") + std::to_string(level);
}

TEST_F(SelectScreen, OpensFrozenShowsUnlockedLevelsWithTheirBestStarsAndResetsTheKey) {
  setPref("SelectLevelClick", 1);
  setPref("StarScore1", 3);
  setPref("StarScore2", 1);
  setPref("StarScore4", 2);  // a locked level keeps its scene picture whatever is stored
  startLevel(1, /*unlocked=*/3);

  // The select screen instead of a level, with the world frozen.
  EXPECT_TRUE(shown("/ChooseLevelCanvas"));
  EXPECT_FALSE(shown("/PlayAreaCanvas"));
  EXPECT_FALSE(shown("/TargetCanvas"));
  EXPECT_EQ(timeScale(), 0.0);
  EXPECT_EQ(pref("SelectLevelClick"), 0);

  // Locks and stars: levels 1 to 3 open, with 3, 1 and no stars; the rest locked.
  const struct {
    int level;
    bool locked;
    const char* stars;
  } cases[] = {{1, false, "stars3"}, {2, false, "stars1"}, {3, false, "stars0"},
               {4, true, "stars0"}, {30, true, "stars0"}};
  for (auto c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(shown(levelButton(c.level) + "/Lock"), c.locked);
    EXPECT_EQ(texture(levelButton(c.level) + "/Stars"), c.stars);
  }

  // The key was reset, so the next start goes straight to a level.
  load();
  EXPECT_FALSE(shown("/ChooseLevelCanvas"));
  EXPECT_TRUE(shown("/TargetCanvas"));
}

}  // namespace
}  // namespace tw::game
