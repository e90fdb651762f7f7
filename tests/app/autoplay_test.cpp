#include <gtest/gtest.h>

#include "app/autoplay/autoplay.h"
#include "app/autoplay/report.h"
#include "app/autoplay/road_driver.h"
#include "app/autoplay/street_grid.h"
#include "app/autoplay/tour.h"
#include "app/game_app.h"
#include "runtime/input/input_system.h"
#include "runtime/physics/rigidbody.h"
#include "tests/runtime/core/result_matchers.h"

namespace tw::app::autoplay {
namespace {

TEST(Tour, TwoOptUndoesTheCrossingANearestNeighbourTourMakes) {
  // Nearest neighbour from the origin takes (1,0) then (-1,0) and crosses back over the start
  // to reach the far right; the best open tour goes left first.
  const std::vector<Vec3> points = {{1, 0, 0}, {-1.5f, 0, 0}, {10, 0, 0}, {-2, 0, 0}};
  const std::vector<int> order = planTour(Vec3(0.0f), points);
  ASSERT_EQ(order.size(), points.size());
  // Nearest neighbour: 1 + 2.5 + 0.5 + 12 = 16; left first: 1.5 + 0.5 + 3 + 9 = 14.
  EXPECT_NEAR(tourLength(Vec3(0.0f), points, order), 14.0f, 1e-4f);
  EXPECT_TRUE(planTour(Vec3(0.0f), {}).empty());
}

// Three roads each way, 100 m apart, 10 m wide; the stretch from the middle junction east is
// missing (a park), so a way east from the middle must go round a block.
StreetGrid smallCity() {
  std::vector<Vec2> j;
  for (int x = 0; x < 3; ++x)
    for (int z = 0; z < 3; ++z) j.emplace_back(100.0f * static_cast<float>(x), 100.0f * static_cast<float>(z));
  auto at = [](int x, int z) { return x * 3 + z; };
  std::vector<StreetGrid::Stretch> s;
  for (int x = 0; x < 3; ++x)
    for (int z = 0; z < 3; ++z) {
      if (x + 1 < 3 && !(x == 1 && z == 1)) s.push_back({at(x, z), at(x + 1, z)});
      if (z + 1 < 3) s.push_back({at(x, z), at(x, z + 1)});
    }
  return StreetGrid(std::move(j), std::move(s), 10.0f);
}

TEST(StreetGrid, RoutesFollowTheStreetsAndAvoidTurningRound) {
  const StreetGrid g = smallCity();
  struct Case {
    const char* what;
    Vec2 from, heading, to;
    std::vector<Vec2> way;
  } cases[] = {
      {"along one stretch: straight there", {100, 20}, {0, 1}, {100, 80}, {{100, 80}}},
      {"a corner", {50, 0}, {1, 0}, {100, 50}, {{100, 0}, {100, 50}}},
      {"round the missing stretch, not through the park", {100, 90}, {0, 1}, {200, 100},
       {{100, 100}, {100, 200}, {200, 200}, {200, 100}}},
      {"the target behind: round the block, cheaper than a U-turn here", {0, 50}, {0, 1}, {0, 10},
       {{0, 100}, {100, 100}, {100, 0}, {0, 0}, {0, 10}}},
      {"off the road: from the nearest road point", {3, 130}, {0, 1}, {100, 200}, {{0, 200}, {100, 200}}},
  };
  for (const Case& c : cases) {
    const std::vector<Vec2> way = g.route(c.from, c.heading, c.to, /*turnAround=*/500.0f, /*perTurn=*/10.0f);
    ASSERT_EQ(way.size(), c.way.size()) << c.what;
    for (std::size_t i = 0; i < way.size(); ++i) EXPECT_LT(glm::distance(way[i], c.way[i]), 0.01f) << c.what << " point " << i;
  }
  // A cheap U-turn turns round on the spot instead.
  EXPECT_EQ(g.route({0, 50}, {0, 1}, {0, 10}, 5.0f).size(), 1u);
}

TEST(StreetGrid, KnowsTheAsphaltAndHowFarAStreetRunsStraight) {
  const StreetGrid g = smallCity();
  EXPECT_TRUE(g.onRoad({104, 50}));           // on a stretch, near its edge
  EXPECT_FALSE(g.onRoad({107, 50}));          // past the edge: pavement
  EXPECT_TRUE(g.onRoad({104, 104}));          // in a junction's corner
  EXPECT_FALSE(g.onRoad({150, 100}));         // where the missing stretch would be
  EXPECT_FALSE(g.onRoad({104, 50}, 2.0f));    // not two metres inside
  EXPECT_NEAR(g.straightRun({0, 50}, {0, 1}), 150.0f, 5.0f);   // to the city's north edge
  EXPECT_NEAR(g.straightRun({0, 100}, {1, 0}), 105.0f, 5.0f);  // ends at the missing stretch
  EXPECT_FLOAT_EQ(StreetGrid::length({0, 0}, {{3, 4}, {3, 10}}), 11.0f);
}

TEST(TankHandling, BrakesInTimeForACorner) {
  const TankHandling h;
  EXPECT_FLOAT_EQ(h.approachSpeed(0.0f, 10.0f), 10.0f);
  // v^2 = u^2 + 2 a d: from the limit back to the corner speed in exactly the distance given.
  const float v = h.approachSpeed(40.0f, h.speedFor(90.0f));
  EXPECT_NEAR(v * v - h.cornerSpeed * h.cornerSpeed, 2.0f * h.brake * 40.0f, 1e-2f);
  EXPECT_GT(h.speedFor(5.0f), h.speedFor(45.0f));
  EXPECT_GT(h.speedFor(45.0f), h.speedFor(90.0f));
  EXPECT_GT(h.speedFor(90.0f), h.speedFor(180.0f));
}

TEST(Tour, OrdersByTheCostGivenNotTheCrowFlight) {
  // Point 0 is nearest as the crow flies, but a wall makes it the dearest to reach from the
  // start; a driving cost puts it last.
  const std::vector<Vec3> points = {{1, 0, 0}, {5, 0, 0}, {6, 0, 0}};
  auto cost = [&](int i, int j) {
    const float d = glm::distance(i < 0 ? Vec3(0.0f) : points[static_cast<std::size_t>(i)], points[static_cast<std::size_t>(j)]);
    return (i < 0 && j == 0) ? d + 100.0f : d;
  };
  EXPECT_EQ(planTour(Vec3(0.0f), points, cost), (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(planTour(Vec3(0.0f), points).front(), 0);
}

TEST(Tour, VisitsOnlyAsManyAsAskedAndLeavesOutTheDearest) {
  // A row of points along x and one far off to the side: a tour of four leaves that one out,
  // even where it lies nearest the start (a ring whose run-up costs a detour).
  const std::vector<Vec3> row = {{10, 0, 0}, {20, 0, 0}, {30, 0, 0}, {40, 0, 0}, {15, 0, 200}};
  EXPECT_EQ(planTour(Vec3(0.0f), row, {}, 4), (std::vector<int>{0, 1, 2, 3}));
  auto dear = [&](int i, int j) {
    const float d = glm::distance(i < 0 ? Vec3(0.0f) : row[static_cast<std::size_t>(i)], row[static_cast<std::size_t>(j)]);
    return j == 0 ? d + 500.0f : d;
  };
  // Point 0 is the first on the way but dear to reach: the far one is not worth it either, so
  // three of the row's four are driven, starting at the second.
  EXPECT_EQ(planTour(Vec3(0.0f), row, dear, 3), (std::vector<int>{1, 2, 3}));
  // Asked for all (or more), every point is visited.
  EXPECT_EQ(planTour(Vec3(0.0f), row, {}, 9).size(), row.size());
}

TEST(RoadDriver, NeverRollsIntoAPond) {
  // A pond 20 m square whose near edge is 20 m ahead of the tank, and a target beyond it: the
  // gas is wanted, but not where the roll would end in the water.
  struct Case {
    const char* what;
    float speed;  // m/s along +z (negative: rolling back)
    float yaw;    // degrees: 0 faces the pond, 180 away from it
    float z;      // where the tank stands
    bool gas, brake;
  };
  const Case cases[] = {
      {"rolling fast toward it: brakes", 15.0f, 0.0f, 0.0f, false, true},
      {"rolling slowly, far enough to stop: drives on", 5.0f, 0.0f, 0.0f, true, false},
      {"standing at its edge facing it: no gas", 0.0f, 0.0f, 15.0f, false, false},
      {"reversing fast toward it, facing away: gas against the roll", 15.0f, 180.0f, 0.0f, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunOptions o;
    o.headless = true;
    o.memoryPrefs = true;
    GameApp app(o);
    World& w = app.world();
    const Json water = {{"name", "Water"},
                        {"position", {0, 0, 30}},
                        {"components", {{{"type", "BoxCollider"}, {"size", {20, 2, 20}}, {"isTrigger", true}}}}};
    const Json tank = {{"name", "Tank"},
                       {"tag", "PlayerCar"},
                       {"position", {0, 0.5, c.z}},
                       {"euler", {0, c.yaw, 0}},
                       {"components", {{{"type", "Rigidbody"}, {"mass", 1000}, {"useGravity", false}}, {{"type", "BoxCollider"}, {"size", {2, 1, 4}}}}}};
    const Json objects = {{{"name", "City"}, {"children", {water}}}, tank};
    ASSERT_THAT(w.loadSceneFromJson("Test", Json{{"objects", objects}}), Succeeded());
    w.runFrame(0.02);
    Object* t = w.findPath("/Tank");
    ASSERT_NE(t, nullptr);
    t->getComponent<Rigidbody>()->setVelocity(Vec3(0.0f, 0.0f, c.speed));
    RoadDriver driver(w);
    driver.drive(*t, c.yaw == 0.0f ? Vec3(0, 0, 80) : Vec3(0, 0, -80));
    const InputState& keys = w.system<InputSystem>()->state();
    EXPECT_EQ(keys.keyHeld("w"), c.gas);
    EXPECT_EQ(keys.keyHeld("s"), c.brake);
  }
}

TEST(Autoplay, LevelRangesAreCheckedAndTheReportNamesEveryLevel) {
  struct Case {
    const char* text;
    int first, last;
    bool ok;
  } cases[] = {{"1-30", 1, 30, true}, {"7", 7, 7, true}, {"5-3", 0, 0, false}, {"0-2", 0, 0, false},
               {"1-31", 0, 0, false}, {"2-x", 0, 0, false}, {"3-4-5", 0, 0, false}};
  for (const Case& c : cases) {
    AutoplayOptions o;
    const std::string err = parseLevels(c.text, o);
    EXPECT_EQ(err.empty(), c.ok) << c.text << ": " << err;
    if (c.ok) {
      EXPECT_EQ(std::make_pair(o.firstLevel, o.lastLevel), std::make_pair(c.first, c.last)) << c.text;
    }
  }
  LevelRun done{3, "completed", 61.25, 80, 2, 5, 5, 700.4, 120.0, 1, 0, 4, 1, {}, {}, {}, 0, {}, {}};
  LevelRun close{5, "completed", 75.0, 80, 1, 5, 5, 700, 0, 0, 0, 0, 0, {}, {}, {}, 0, {}, {}};
  LevelRun stuck{4, "stuck", 240, 0, 0, 2, 7, 90, 0, 13, 0, 0, 0, {}, {}, {}, 0, "stuck after 13 resets at (10, 20), 2 of 7", {}};
  // Ended in a pond with time on the clock: that time is no margin, and the level not tight.
  LevelRun pond{22, "water", 82.5, 350, 0, 5, 30, 469, 236, 2, 0, 0, 0, {}, {}, {}, 0, "in a pond at (28, 236)", {}};
  const std::string md = markdownTable({done, close, stuck, pond}), csv = csvTable({done, close, stuck, pond});
  EXPECT_NE(md.find("| 22 | water | 82.5 | 350 | - | 0 | 5/30 |"), std::string::npos) << md;
  EXPECT_NE(csv.find("\n22,water,82.50,350,,0,5,"), std::string::npos) << csv;
  EXPECT_NE(md.find("| 3 | completed | 61.2 | 80 | 18.8 | 2 | 5/5 | 700 | 120 | 1 | 4 | 1 |  |"), std::string::npos) << md;
  EXPECT_NE(md.find("| 5 | completed | 75.0 | 80 | 5.0 | 1 | 5/5 | 700 | 0 | 0 | 0 | 0 | tight |"), std::string::npos) << md;
  EXPECT_NE(md.find("| 4 | stuck | 240.0 | - | - | 0 | 2/7 | 90 | 0 | 13 | 0 | 0 | stuck after 13 resets at (10, 20), 2 of 7 |"),
            std::string::npos)
      << md;
  EXPECT_NE(csv.find("\n3,completed,61.25,80,18.75,0,5,2,5,700.4,120.0,1,4,1,\n"), std::string::npos) << csv;
  EXPECT_NE(csv.find("\n5,completed,75.00,80,5.00,1,"), std::string::npos) << csv;
  // The reason's commas would shift the columns.
  EXPECT_NE(csv.find(",13,0,0,stuck after 13 resets at (10; 20); 2 of 7\n"), std::string::npos) << csv;
}

TEST(Autoplay, TheTraceKeepsEventsInTimeOrderBetweenTheSamples) {
  // A reset between two samples and a checkpoint after the last one: each lands in its place,
  // an event row with the speed columns empty, so a designer's sort by time keeps the story.
  LevelRun r;
  r.route = {{Vec3(1, 0, 2), false, 0.25f, 3.0f, 0}, {Vec3(5, 9, 6), true, 0.5f, 14.0f, 1}};
  r.events = {{0.4f, Vec3(2, 0, 3), "reset"}, {0.75f, Vec3(6, 0, 7), "checkpoint"}};
  EXPECT_EQ(traceTable(r),
            "time,x,z,air,speed,collected,event\n"
            "0.25,1.0,2.0,0,3.0,0,\n"
            "0.40,2.0,3.0,,,,reset\n"
            "0.50,5.0,6.0,1,14.0,1,\n"
            "0.75,6.0,7.0,,,,checkpoint\n");
}

}  // namespace
}  // namespace tw::app::autoplay
