#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "runtime/core/world.h"
#include "runtime/nav/nav_agent.h"
#include "runtime/nav/nav_mesh_system.h"
#include "runtime/nav/nav_types.h"
#include "runtime/physics/physics_types.h"
#include "tests/runtime/core/result_matchers.h"

namespace tw::test {
namespace {

// A 40 x 40 m yard with a 20 m wall across its middle (z = 0, x from -10 to 10).
const char* kYard = R"({"objects":[
  {"name":"Ground","position":[0,-0.5,0],
   "components":[{"type":"BoxCollider","size":[40,1,40]},{"type":"NavWalkable"}]},
  {"name":"Wall","position":[0,1,0],
   "components":[{"type":"BoxCollider","size":[20,2,1]},{"type":"NavWalkable","walkable":false}]},
  {"name":"Runner","position":[0,0,-8],
   "components":[{"type":"NavAgent","speed":4,"acceleration":10,"stoppingDistance":0.1}]}
]})";

class NavTest : public ::testing::Test {
 protected:
  explicit NavTest(WorldConfig config = {}) : world(config) {
    registerPhysicsTypes(world.types());
    registerNavTypes(world.types());
    nav = &world.addSystem(std::make_unique<NavMeshSystem>(world));
  }
  World world;
  NavMeshSystem* nav = nullptr;
};

TEST_F(NavTest, AnAgentWalksAroundAnObstacleToItsDestination) {
  ASSERT_THAT(world.loadSceneFromJson("Yard", Json::parse(kYard)), Succeeded());
  ASSERT_TRUE(nav->ready());
  NavAgent* agent = world.find("Runner")->getComponent<NavAgent>();
  Transform& t = agent->transform();

  // Stage: the plan goes around the wall, so it is longer than the straight 16 m.
  ASSERT_TRUE(agent->setDestination({0, 0, 8}));
  EXPECT_GT(agent->remainingDistance(), 2 * std::sqrt(10.0f * 10.0f + 8.0f * 8.0f) - 1.0f);

  // Stage: walk there; never cross the wall's line inside its span.
  float closestToWallMiddle = 1e9f;
  for (int i = 0; i < 60 * 15 && agent->hasPath(); ++i) {
    world.runFrame(1.0 / 60);
    const Vec3 p = t.position();
    if (std::fabs(p.z) < 0.5f) closestToWallMiddle = std::min(closestToWallMiddle, std::fabs(p.x));
  }
  EXPECT_FALSE(agent->hasPath());
  EXPECT_NEAR(glm::distance(t.position(), Vec3(0, 0, 8)), 0.0f, 0.3f);
  EXPECT_GT(closestToWallMiddle, 10.0f);
  EXPECT_NEAR(t.position().y, 0.0f, 0.25f);  // on the ground, not floating
  EXPECT_FLOAT_EQ(agent->remainingDistance(), 0.0f);

  // Stage: a destination inside the wall is clamped to the nearest walkable point beside it.
  ASSERT_TRUE(agent->setDestination({3, 1, 0}));
  EXPECT_GT(std::fabs(agent->destination().z), 0.5f);
  EXPECT_NEAR(agent->destination().x, 3.0f, 0.5f);
}

// Drivers chasing one tank ask for paths to the same point many times a frame; each answer must
// be the one a first question to that point gets, on the mesh as it is now, also after the
// mesh was built again with the point walled in.
TEST_F(NavTest, PathsToARepeatedEndAreTheOnesAFreshQuestionGets) {
  ASSERT_THAT(world.loadSceneFromJson("Yard", Json::parse(kYard)), Succeeded());
  const Vec3 end(0, 0, 5);
  const Vec3 starts[] = {{-15, 0, -8}, {15, 0, -8}, {0, 0, -15}};
  auto fresh = [&](Vec3 from) {
    nav->findPath(from, Vec3(-18, 0, 18));  // another end in between: the next lookup is a first one
    return nav->findPath(from, end);
  };
  for (const char* mesh : {"open yard", "the end walled in"}) {
    std::vector<std::vector<Vec3>> repeated;
    for (const Vec3& s : starts) repeated.push_back(nav->findPath(s, end));
    for (std::size_t i = 0; i < std::size(starts); ++i) {
      ASSERT_FALSE(repeated[i].empty()) << mesh << ", start " << i;
      EXPECT_EQ(repeated[i], fresh(starts[i])) << mesh << ", start " << i;
    }
    world.find("Wall")->transform().setPosition({0, 1, 5});
    ASSERT_TRUE(nav->rebuild().ok());
    if (std::string(mesh) == "open yard") {
      // The first question on the new mesh ends beside the wall, not where the old mesh had it.
      const std::vector<Vec3> walled = nav->findPath(starts[0], end);
      ASSERT_FALSE(walled.empty());
      EXPECT_GT(std::fabs(walled.back().z - 5.0f), 0.4f);
    }
  }
}

TEST_F(NavTest, BuildFailuresNameTheStep) {
  ASSERT_THAT(world.loadSceneFromJson("Empty", Json::parse(R"({"objects":[{"name":"Lonely"}]})")), Succeeded());
  EXPECT_FALSE(nav->ready());
  const NavBuildResult r = nav->rebuild();
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.failure().step, "collect geometry") << r.failure().message();
  // A scene with nothing to walk on is not an error at load: it just has no mesh.
  EXPECT_TRUE(world.log().drain().empty());

  // A walkable patch narrower than the agent leaves nothing after erosion: that is reported.
  ASSERT_THAT(world.loadSceneFromJson("Ledge", Json::parse(R"({"objects":[{"name":"Beam",
      "components":[{"type":"BoxCollider","size":[0.6,1,30]},{"type":"NavWalkable"}]}]})")), Succeeded());
  bool logged = false;
  for (const std::string& line : world.log().drain()) logged |= line.find("scene 'Ledge'") != std::string::npos;
  EXPECT_TRUE(logged);
  const NavBuildResult eroded = nav->rebuild();
  ASSERT_FALSE(eroded.ok());
  EXPECT_EQ(eroded.failure().step, "build polygon mesh") << eroded.failure().message();
}

// Builds are cached in the user's cache folder when slow; here every build counts as slow.
class NavCacheTest : public NavTest {
 protected:
  static WorldConfig tempContent() {
    WorldConfig c;
    c.contentDir = std::filesystem::temp_directory_path() / ("tw_nav_cache_" + std::to_string(::getpid()));
    std::filesystem::create_directories(c.contentDir / "scenes");
    std::ofstream(c.contentDir / "scenes" / "Yard.json") << kYard;
    return c;
  }
  std::filesystem::path cacheDir() const { return world.config().contentDir / "user-cache"; }
  std::filesystem::path builtFile() const { return cacheDir() / "navmesh" / "Yard.navmesh"; }
  std::filesystem::path shippedFile() const { return world.config().contentDir / "scenes" / "Yard.navmesh"; }
  NavCacheTest() : NavTest(tempContent()) {}
  ~NavCacheTest() override { std::filesystem::remove_all(world.config().contentDir); }
  World& again(std::unique_ptr<World>& holder, float cacheAfterSeconds) {
    holder = std::make_unique<World>(world.config());
    registerPhysicsTypes(holder->types());
    registerNavTypes(holder->types());
    NavBuildSettings s;
    s.cacheAfterSeconds = cacheAfterSeconds;
    s.cacheDir = cacheDir();
    holder->addSystem(std::make_unique<NavMeshSystem>(*holder, s));
    return *holder;
  }
};

TEST_F(NavCacheTest, ASlowBuildIsSavedAndReusedUntilTheGeometryChanges) {
  const auto file = builtFile();
  // Stage: a build under the threshold writes nothing.
  ASSERT_THAT(world.loadSceneNow("Yard"), Succeeded());
  EXPECT_FALSE(std::filesystem::exists(file));

  // Stage: a "slow" build writes the cache, the next load reads it and plans the same path.
  std::unique_ptr<World> w1, w2, w3;
  ASSERT_THAT(again(w1, -1.0f).loadSceneNow("Yard"), Succeeded());
  ASSERT_TRUE(std::filesystem::exists(file));
  ASSERT_THAT(again(w2, -1.0f).loadSceneNow("Yard"), Succeeded());
  NavMeshSystem* cached = w2->system<NavMeshSystem>();
  EXPECT_TRUE(cached->loadedFromCache());
  EXPECT_EQ(cached->findPath({0, 0, -8}, {0, 0, 8}), w1->system<NavMeshSystem>()->findPath({0, 0, -8}, {0, 0, 8}));

  // Stage: moved geometry does not match the saved key and is built afresh.
  World& moved = again(w3, 100.0f);
  ASSERT_THAT(moved.loadSceneNow("Yard"), Succeeded());
  moved.find("Wall")->transform().setPosition({5, 1, 0});
  ASSERT_TRUE(moved.system<NavMeshSystem>()->rebuild().ok());
  EXPECT_FALSE(moved.system<NavMeshSystem>()->loadedFromCache());

  // Stage: a damaged cache is ignored, not trusted.
  {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(200);
    f.put('\x5a');
  }
  std::unique_ptr<World> w4;
  ASSERT_THAT(again(w4, 100.0f).loadSceneNow("Yard"), Succeeded());
  EXPECT_FALSE(w4->system<NavMeshSystem>()->loadedFromCache());
  EXPECT_TRUE(w4->system<NavMeshSystem>()->ready());
}

TEST_F(NavCacheTest, AnEmptyTruncatedOrRandomCacheIsRefusedOutLoudAndRebuilt) {
  const auto file = builtFile();
  std::unique_ptr<World> writer;
  ASSERT_THAT(again(writer, -1.0f).loadSceneNow("Yard"), Succeeded());
  std::string good;
  {
    std::ifstream in(file, std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_GT(good.size(), 64u);
  std::string random(good.size(), '\0');
  for (std::size_t i = 0; i < random.size(); ++i) random[i] = static_cast<char>((i * 2654435761u) >> 13);
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"empty", "", "shorter than its header"},
      {"truncated header", good.substr(0, 10), "shorter than its header"},
      {"truncated tile", good.substr(0, good.size() - 7), "truncated"},
      {"random", random, "not a navigation cache of this version"},
      {"trailing bytes", good + "xyz", "longer than its header says"},
  };
  for (const Case& c : cases) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
    std::unique_ptr<World> w;
    World& reader = again(w, 100.0f);
    ASSERT_THAT(reader.loadSceneNow("Yard"), Succeeded()) << c.what;
    EXPECT_FALSE(reader.system<NavMeshSystem>()->loadedFromCache()) << c.what;
    EXPECT_TRUE(reader.system<NavMeshSystem>()->ready()) << c.what;
    bool said = false;
    for (const std::string& line : reader.log().pending()) said = said || line.find(c.reason) != std::string::npos;
    EXPECT_TRUE(said) << c.what;
  }
}

TEST_F(NavCacheTest, TheContentFolderIsOnlyReadAndALinkPlantedInTheCacheIsNotFollowed) {
  // Stage: a slow build goes to the user's cache, never beside the scene (an installed game's
  // folder is shared and may be read-only).
  std::unique_ptr<World> w1;
  ASSERT_THAT(again(w1, -1.0f).loadSceneNow("Yard"), Succeeded());
  ASSERT_TRUE(std::filesystem::is_regular_file(builtFile()));
  EXPECT_FALSE(std::filesystem::exists(shippedFile()));

  // Stage: a mesh shipped with the content is used when this user has built none.
  std::filesystem::rename(builtFile(), shippedFile());
  std::unique_ptr<World> w2;
  ASSERT_THAT(again(w2, -1.0f).loadSceneNow("Yard"), Succeeded());
  EXPECT_TRUE(w2->system<NavMeshSystem>()->loadedFromCache());
  EXPECT_FALSE(std::filesystem::exists(builtFile())) << "a good shipped mesh is not copied";

  // Stage: the temporary name an earlier build wrote through, planted as a link to another
  // file, and a stale shipped mesh: the rebuild is saved as a file of its own, the link's
  // target is untouched.
  const std::filesystem::path victim = world.config().contentDir / "victim";
  std::ofstream(victim) << "precious";
  std::ofstream(shippedFile(), std::ios::trunc) << "stale";
  std::filesystem::create_directories(builtFile().parent_path());
  std::filesystem::create_symlink(victim, builtFile().string() + ".tmp");
  std::unique_ptr<World> w3;
  ASSERT_THAT(again(w3, -1.0f).loadSceneNow("Yard"), Succeeded());
  EXPECT_FALSE(w3->system<NavMeshSystem>()->loadedFromCache());
  std::ifstream in(victim);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious");
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(builtFile())));
  std::ifstream shipped(shippedFile());
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(shipped), {}), "stale");

  // Stage: a FIFO in place of the cache is refused at once, not waited on.
  std::filesystem::remove(builtFile());
  ASSERT_EQ(::mkfifo(builtFile().c_str(), 0600), 0);
  std::unique_ptr<World> w4;
  ASSERT_THAT(again(w4, 100.0f).loadSceneNow("Yard"), Succeeded());
  EXPECT_TRUE(w4->system<NavMeshSystem>()->ready());
  bool said = false;
  for (const std::string& line : w4->log().pending()) said = said || line.find("is not a regular file (it is a FIFO)") != std::string::npos;
  EXPECT_TRUE(said);
}

}  // namespace
}  // namespace tw::test
