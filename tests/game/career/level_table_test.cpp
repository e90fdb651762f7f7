// The 30 rows of the level table, each started on the real career scene: what the level asks
// for, how its clock runs and how it is rated, and whether the content lets a player do it (its
// checkpoint group holds enough counted rings, each over a street and under the ceiling).
#include "career_scene.h"

#include "game/vehicle/checkpoint_colours.h"
#include "runtime/physics/physics_world.h"

namespace tw::game {
namespace {

using LevelTable = CareerScene;

struct Row {
  int level, target, timerStart;
  bool countsDown, timeOn;
  int starScore;
};
// Written out from the design table, not from the code under test.
constexpr Row kRows[] = {
    {1, 5, 0, false, false, 200},    {2, 7, 0, false, false, 300},    {3, 9, 0, false, false, 300},
    {4, 12, 0, false, false, 250},   {5, 15, 0, false, false, 280},   {6, 5, 0, false, false, 150},
    {7, 7, 0, false, false, 180},    {8, 9, 0, false, false, 180},    {9, 12, 0, false, false, 250},
    {10, 5, 80, true, true, 120},    {11, 5, 130, true, true, 180},   {12, 5, 100, true, true, 180},
    {13, 7, 200, true, true, 400},   {14, 7, 180, true, true, 350},   {15, 10, 250, true, true, 400},
    {16, 9, 220, true, true, 400},   {17, 8, 150, true, true, 400},   {18, 15, 320, true, true, 500},
    {19, 15, 320, true, true, 500},  {20, 20, 280, true, true, 500},  {21, 25, 310, true, true, 500},
    {22, 30, 350, true, true, 500},  {23, 30, 380, true, true, 500},  {24, 30, 380, true, true, 500},
    {25, 40, 400, true, true, 400},  {26, 35, 0, false, true, 500},   {27, 35, 300, true, true, 500},
    {28, 50, 450, true, true, 650},  {29, 35, 400, true, true, 600},  {30, 40, 450, true, true, 700},
};

std::string clock(int seconds) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
  return buf;
}

TEST_F(LevelTable, EveryRowStartsItsLevelAndTheContentLetsItBeWon) {
  constexpr float kRingRadius = 2.0f;
  for (const Row& row : kRows) {
    SCOPED_TRACE(testing::Message() << "level " << row.level);
    startLevel(row.level);
    EXPECT_EQ(career().LevelNo, row.level);
    EXPECT_EQ(career().TargetCP, row.target);
    EXPECT_EQ(career().TimeS, row.timerStart);
    EXPECT_EQ(results().TimeOn, row.timeOn);
    EXPECT_EQ(results().starscore, row.starScore);
    EXPECT_EQ(text("/PlayAreaCanvas/TimerPanel/Timer"), clock(row.timerStart));

    // Only this level's group is out, and it holds at least the target of counted rings, each
    // hanging over a street (not a roof) low enough for the tank under its altitude cap.
    ASSERT_EQ(career().LevelCP.size(), 30u);
    int counted = 0;
    for (std::size_t k = 0; k < career().LevelCP.size(); ++k) {
      Object* group = career().LevelCP[k].get();
      ASSERT_NE(group, nullptr);
      ASSERT_EQ(group->activeSelf(), static_cast<int>(k) == row.level - 1) << group->name();
    }
    auto& physics = *world().system<PhysicsWorld>();
    for (const Object* cp : career().LevelCP[static_cast<std::size_t>(row.level - 1)].get()->descendants()) {
      if (!checkpointCounts(cp->tag(), row.level)) continue;
      ++counted;
      const Vec3 p = cp->transform().position();
      EXPECT_GE(p.y, 1.0f) << cp->name();
      EXPECT_LE(p.y + kRingRadius, CarPlane::kAltitudeCeiling) << cp->name();
      const auto below = physics.raycast(p, Vec3(0.0f, -1.0f, 0.0f), 40.0f);
      ASSERT_TRUE(below.has_value()) << cp->name() << " hangs over nothing";
      EXPECT_NE(below->collider->object().tag(), "Building") << cp->name() << " is over a roof";
      EXPECT_LT(below->point.y, 0.5f) << cp->name() << " is over " << below->collider->object().name();
    }
    EXPECT_GE(counted, row.target);

    // OK starts the row's clock: up from 0, or down from the limit.
    career().TargetOKClick();
    wait(1.05);
    EXPECT_EQ(career().TimeS, row.timerStart + (row.countsDown ? -1 : 1));
  }
}

}  // namespace
}  // namespace tw::game
