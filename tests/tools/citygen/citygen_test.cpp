// The city generator: the same seed gives the same bytes (and the committed content is that
// output), every level can be won, and nothing is placed where the player could not reach it.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <set>
#include <sstream>

#include "runtime/core/world.h"
#include "tests/runtime/core/result_matchers.h"
#include "tools/citygen/city_content.h"
#include "tools/citygen/text_file.h"

namespace tw::citygen {
namespace {

// Generated once: the planners take a moment, and every test reads the same output.
const CityContent& content() {
  static const CityContent c = generateCity(kDefaultSeed);
  return c;
}

Json parsed(const std::string& relativePath) {
  for (const GeneratedFile& f : content().files)
    if (f.relativePath == relativePath) return Json::parse(f.text);
  ADD_FAILURE() << "no generated file " << relativePath;
  return {};
}

std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(CitygenOutput, SameSeedSameBytesAndCommittedContentIsCurrent) {
  const CityContent again = generateCity(kDefaultSeed);
  const CityContent other = generateCity(kDefaultSeed + 1);
  ASSERT_EQ(again.files.size(), content().files.size());
  for (std::size_t k = 0; k < again.files.size(); ++k) {
    const GeneratedFile& f = content().files[k];
    EXPECT_EQ(again.files[k].text, f.text) << f.relativePath;
    EXPECT_NE(other.files[k].text, f.text) << f.relativePath << " ignores the seed";
    EXPECT_LT(f.text.size(), 1'500'000u) << f.relativePath;
    // The templates in content/ must be what the generator makes now; rerun tw_citygen if not.
    EXPECT_EQ(readFile(std::filesystem::path(TW_CONTENT_DIR) / f.relativePath), f.text) << f.relativePath;
  }
}

// Counted colours by level, written from the level's point of view (the generator's rules are
// written per colour), so a slip in either shows up here.
TEST(CitygenLevels, ColourRulesMatchTheTableByLevel) {
  using enum Colour;
  auto expected = [](int level) -> std::set<Colour> {
    if (level <= 5 || level == 10) return {Plain, Red, Green};
    if (level <= 9 || level == 12 || level == 13) return {Red, Green};
    switch (level) {
      case 11: return {Red, Green, Yellow};
      case 14: case 29: return {Red, Blue};
      case 15: return {Red};
      case 16: case 19: return {Pink};
      case 17: case 18: return {Green};
      case 23: return {Green, Pink};
      case 24: return {Red, Yellow};
      case 26: return {Yellow};
      case 30: return {Red, Pink};
      default: return {Plain};  // 20 to 22, 25, 27, 28
    }
  };
  for (int level = 1; level <= kLevelCount; ++level) {
    std::set<Colour> got;
    for (Colour c : kAllColours)
      if (colourCounts(c, level)) got.insert(c);
    EXPECT_EQ(got, expected(level)) << "level " << level;
  }
}

TEST(CitygenLevels, EveryGroupHoldsEnoughCountedCheckpointsAndSomeDistractors) {
  constexpr std::array<int, 30> kTargets{5,  7,  9,  12, 15, 5,  7,  9,  12, 5,  5,  5,  7,  7,  10,
                                         9,  8,  15, 15, 20, 25, 30, 30, 30, 40, 35, 35, 50, 35, 40};
  const Json doc = parsed("templates/checkpoints.json");
  const Json& root = doc["objects"][0];
  ASSERT_EQ(root["name"], "CheckPoints");
  ASSERT_EQ(root["children"].size(), 30u);
  for (int level = 1; level <= kLevelCount; ++level) {
    const Json& group = root["children"][static_cast<std::size_t>(level - 1)];
    ASSERT_EQ(group["name"], "Level" + std::to_string(level));
    int counted = 0, others = 0;
    for (const Json& cp : group["children"]) {
      bool counts = false, known = false;
      for (Colour c : kAllColours)
        if (cp["tag"] == checkpointTag(c)) known = true, counts = colourCounts(c, level);
      ASSERT_TRUE(known) << cp["name"] << " has tag " << cp["tag"];
      (counts ? counted : others)++;
    }
    EXPECT_GE(counted, kTargets[static_cast<std::size_t>(level - 1)] + 2) << "level " << level;
    EXPECT_GE(others, 1) << "level " << level;
    const RouteReport& route = content().checkpoints.routes[static_cast<std::size_t>(level - 1)];
    EXPECT_TRUE(route.completable) << "level " << level;
    if (route.limit > 0) {
      EXPECT_LE(route.seconds, route.limit) << "level " << level;
    }
  }
}

TEST(CitygenLevels, AnOverTightClockIsReportedAsImpossible) {
  // A short grid and checkpoints far apart: the route cannot beat a 10 s clock.
  const RoadGrid grid(3, 100.0, 10.0);
  const LevelRule rule{1, 2, 10, true, true, 100};
  std::vector<Checkpoint> cps(3);
  cps[0].counted = cps[1].counted = true;
  cps[0].road = {true, 0, 100.0};
  cps[1].road = {true, 2, -100.0};
  cps[2].road = {false, 1, 0.0};  // a distractor right at the start does not help
  const RouteReport r = checkRoute(grid, {false, 1, 0.0}, rule, cps);
  EXPECT_EQ(r.counted, 2);
  EXPECT_EQ(r.distractors, 1);
  EXPECT_DOUBLE_EQ(r.metres, 200.0 + 400.0);
  EXPECT_FALSE(r.completable);
  const LevelRule relaxed{1, 2, 100, true, true, 100};
  EXPECT_TRUE(checkRoute(grid, {false, 1, 0.0}, relaxed, cps).completable);
}

TEST(CitygenRoads, DrivingDistanceFollowsTheGrid) {
  const RoadGrid grid(3, 100.0, 10.0);  // roads at -100, 0, 100
  struct Case {
    RoadPos a, b;
    double metres;
  } cases[] = {
      {{true, 0, -50.0}, {true, 0, 80.0}, 130.0},   // along one road
      {{true, 0, -50.0}, {false, 2, 30.0}, 280.0},  // to a crossing road: straight there, then along it
      {{true, 0, -50.0}, {true, 1, -40.0}, 190.0},  // parallel roads, same block: round the nearer corner
      {{true, 0, 90.0}, {true, 2, 90.0}, 220.0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(grid.drivingDistance(c.a, c.b), c.metres);
    EXPECT_DOUBLE_EQ(grid.drivingDistance(c.b, c.a), c.metres);
  }
}

bool inside(V3 p, const Building& b, double margin) {
  const V3 d = glm::abs(p - b.center), half = b.size / 2.0 + V3{margin};
  return d.x < half.x && d.y < half.y && d.z < half.z;
}

TEST(CitygenPlacement, CheckpointsAreAboveGroundAndClearOfBuildings) {
  for (const LevelCheckpoints& level : content().checkpoints.levels)
    for (const Checkpoint& c : level.checkpoints) {
      const std::string where = "level " + std::to_string(level.level) + " " + c.name;
      EXPECT_GE(c.position.y, 1.5) << where;
      EXPECT_LE(c.position.y, 20.0) << where;
      EXPECT_TRUE(gridOf(content().shape).onRoad(c.position.x, c.position.z)) << where;
      for (const Building& b : content().city.buildings) EXPECT_FALSE(inside(c.position, b, 2.0)) << where << " in " << b.name;
    }
}

// The free drive's rings: all six colours, each on roads, over roads and over roofs, none inside a
// building or above what the tank can reach, none on top of another or at the start.
TEST(CitygenFreeMode, RingsOfEveryColourOnRoadsInTheAirAndOverRoofs) {
  constexpr double kRingRadius = 2.0;
  const RoadGrid grid = gridOf(content().shape);
  const std::vector<FreeCheckpoint>& rings = content().freeCheckpoints;
  std::set<std::pair<Colour, FreePlace>> seen;
  for (std::size_t k = 0; k < rings.size(); ++k) {
    const Checkpoint& c = rings[k].ring;
    seen.insert({c.colour, rings[k].place});
    EXPECT_FALSE(c.counted) << c.name;
    EXPECT_GE(c.position.y, 1.5) << c.name;
    EXPECT_LE(c.position.y + kRingRadius, kFlightCeiling) << c.name;
    EXPECT_GE(glm::length(V3{c.position.x, 0.0, c.position.z} - V3{content().city.start.position.x, 0.0,
                                                                     content().city.start.position.z}),
              30.0)
        << c.name;
    for (std::size_t j = 0; j < k; ++j)
      EXPECT_GE(glm::length(V3{c.position.x - rings[j].ring.position.x, 0.0, c.position.z - rings[j].ring.position.z}),
                25.0)
          << c.name << " and " << rings[j].ring.name;
    for (const Building& b : content().city.buildings) EXPECT_FALSE(inside(c.position, b, kRingRadius)) << c.name << " in " << b.name;
    if (rings[k].place == FreePlace::Roof) {
      // Over a low building: the roof under it, the ring clear of the roof slab.
      const Building* under = nullptr;
      for (const Building& b : content().city.buildings)
        if (std::abs(c.position.x - b.center.x) < b.size.x / 2 && std::abs(c.position.z - b.center.z) < b.size.z / 2) under = &b;
      ASSERT_NE(under, nullptr) << c.name << " is not over a roof";
      EXPECT_GE(c.position.y - kRingRadius, under->center.y + under->size.y / 2 + 0.25) << c.name;
    } else {
      EXPECT_TRUE(grid.onRoad(c.position.x, c.position.z)) << c.name;
    }
  }
  for (Colour colour : kAllColours)
    for (FreePlace place : {FreePlace::Road, FreePlace::Air, FreePlace::Roof})
      EXPECT_TRUE(seen.count({colour, place})) << checkpointTag(colour) << " in place " << static_cast<int>(place);

  // The template holds them all, tagged, under the root the scene names.
  const Json doc = parsed("templates/free_checkpoints.json");
  const Json& root = doc["objects"][0];
  EXPECT_EQ(root["name"], "CheckPoints");
  std::size_t inTemplate = 0;
  for (const Json& group : root["children"])
    for (const Json& cp : group["children"]) {
      ++inTemplate;
      EXPECT_TRUE(cp["tag"].get<std::string>().find("CheckPoint") != std::string::npos) << cp["name"];
    }
  EXPECT_EQ(inTemplate, rings.size());
}

TEST(CitygenPlacement, ResetPointsAndWaypointsLieOnRoadsFacingAlongThem) {
  const RoadGrid grid = gridOf(content().shape);
  const std::vector<Pose>& reset = content().city.resetPoints;
  ASSERT_GT(reset.size(), 100u);
  for (const Pose& p : reset) {
    ASSERT_TRUE(grid.onRoad(p.position.x, p.position.z)) << p.position.x << "," << p.position.z;
    // Facing along the road it stands on: +z means standing on a road that runs in z.
    bool alongItsRoad = false;
    for (int k = 0; k < grid.lineCount(); ++k) {
      const double across = p.yaw == 0.0 ? p.position.x : p.position.z;
      alongItsRoad |= std::abs(across - grid.line(k)) < 1e-9;
    }
    EXPECT_TRUE(alongItsRoad) << p.position.x << "," << p.position.z << " yaw " << p.yaw;
  }
  int carLoops = 0;
  for (const WaypointLoop& loop : content().traffic) {
    ASSERT_GE(loop.points.size(), 8u) << loop.name;
    carLoops += loop.motorbike ? 0 : 1;
    // The whole way round stays on the road, the closing leg back to the root included.
    for (std::size_t i = 0; i < loop.points.size(); ++i) {
      const V3 a = loop.points[i], b = loop.points[(i + 1) % loop.points.size()];
      for (double t = 0.0; t < 1.0; t += 0.125) {
        const V3 w = a + (b - a) * t;
        EXPECT_TRUE(grid.onRoad(w.x, w.z)) << loop.name << " at " << w.x << "," << w.z;
      }
    }
  }
  EXPECT_GE(carLoops, 12) << "one loop for each AI vehicle of the play scenes";
}

TEST(CitygenPlacement, BuildingsRampsAndPondsKeepOffTheRoads) {
  const RoadGrid grid = gridOf(content().shape);
  auto footprintOnRoad = [&](V3 c, V3 half) {
    for (double fx : {-1.0, 0.0, 1.0})
      for (double fz : {-1.0, 0.0, 1.0})
        if (grid.onRoad(c.x + fx * half.x, c.z + fz * half.z)) return true;
    return false;
  };
  int low = 0, tall = 0;
  for (const Building& b : content().city.buildings) {
    EXPECT_FALSE(footprintOnRoad(b.center, b.size / 2.0)) << b.name;
    EXPECT_GE(b.size.y, kMinBuildingHeight) << b.name;
    EXPECT_LE(b.size.y, kMaxBuildingHeight) << b.name;
    (b.size.y < kFlightCeiling ? low : tall)++;
  }
  EXPECT_GT(low, tall) << "most buildings should be low enough to fly over";
  EXPECT_GT(tall, 10);
  for (const Ramp& r : content().city.ramps) EXPECT_FALSE(footprintOnRoad(r.center, V3{r.size.z / 2.0})) << r.name;
  for (const Pond& p : content().city.ponds) EXPECT_FALSE(footprintOnRoad(p.center, p.size / 2.0));
  EXPECT_FALSE(content().city.ponds.empty());
  EXPECT_FALSE(content().city.ramps.empty());
}

// The component types belong to other modules; the hierarchy, names, tags and layers are the
// core's and must load as they are.
void dropComponents(Json& node) {
  node.erase("components");
  if (node.contains("children"))
    for (Json& child : node["children"]) dropComponents(child);
}

TEST(CitygenTemplates, HierarchyLoadsAsTemplatesWithTheNamesTheGameLooksUp) {
  World world;
  Json city = parsed("templates/city.json");
  Json checkpoints = parsed("templates/checkpoints.json");
  for (Json* doc : {&city, &checkpoints})
    for (Json& o : (*doc)["objects"]) dropComponents(o);
  const Result<Object*> cityRegistered = world.registerTemplate("city_shape", city, "city.json");
  ASSERT_THAT(cityRegistered, Succeeded());
  Object* cityRoot = *cityRegistered;
  EXPECT_EQ(cityRoot->name(), "City");
  const Object* reset = cityRoot->findChild("ResetPoint");
  ASSERT_NE(reset, nullptr);
  EXPECT_EQ(reset->descendants().size() + 1, content().city.resetPoints.size());
  int water = 0;
  for (const Object* o : cityRoot->descendants())
    if (o->name() == "Water") {
      ++water;
      EXPECT_EQ(o->layer(), world.layerIndex("Water"));
    }
  EXPECT_EQ(water, static_cast<int>(content().city.ponds.size()));

  const Result<Object*> checkpointsRegistered = world.registerTemplate("checkpoints_shape", checkpoints, "checkpoints.json");
  ASSERT_THAT(checkpointsRegistered, Succeeded());
  Object* cpRoot = *checkpointsRegistered;
  // The level start gathers groups depth-first by the next expected name.
  int expected = 1;
  for (const Object* o : cpRoot->descendants())
    if (o->name() == "Level" + std::to_string(expected)) ++expected;
  EXPECT_EQ(expected, kLevelCount + 1);
}

TEST(CitygenFiles, AFailedWriteNamesItsStep) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tw_citygen_test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  ASSERT_THAT(writeTextFile(dir / "a" / "b.json", "{}"), Succeeded());
  EXPECT_EQ(readFile(dir / "a" / "b.json"), "{}");
  const Result<void> blocked = writeTextFile(dir / "a" / "b.json" / "c.json", "{}");  // parent is a file
  ASSERT_FALSE(blocked.ok());
  EXPECT_EQ(blocked.failure().step, "create directory") << blocked.failure().message();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tw::citygen
