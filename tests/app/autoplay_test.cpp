#include <gtest/gtest.h>

#include "app/autoplay/autoplay.h"
#include "app/autoplay/report.h"
#include "app/autoplay/tour.h"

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
  LevelRun done{3, "completed", 61.25, 80, 2, 5, 5, 700.4, 120.0, 1, 0, {}, {}};
  LevelRun stuck{4, "stuck", 240, 0, 0, 2, 7, 90, 0, 13, 0, {}, {}};
  const std::string md = markdownTable({done, stuck}), csv = csvTable({done, stuck});
  EXPECT_NE(md.find("| 3 | completed | 61.2 | 80 | 2 | 5/5 | 700 | 120 | 1 |"), std::string::npos) << md;
  EXPECT_NE(md.find("| 4 | stuck | 240.0 | - | 0 | 2/7 |"), std::string::npos) << md;
  EXPECT_NE(csv.find("\n3,completed,61.25,80,5,2,5,700.4,120.0,1\n"), std::string::npos) << csv;
}

}  // namespace
}  // namespace tw::app::autoplay
