// A scene loaded in the background: read on a worker, held until allowed, prepared by the
// systems, and switched at the end of a frame; with workers waited for, on a fixed frame.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "runtime/core/world.h"
#include "tests/runtime/core/test_components.h"

namespace tw::test {
namespace {

// A system whose preparation finishes only when the test says so.
struct SlowSystem : WorldSystem {
  std::string prepared;
  bool done = false;
  int changes = 0;
  void onScenePrepare(World&, const Scene& s) override { prepared = s.name(); }
  bool scenePrepared(World&) override { return done; }
  void onSceneChanged(World&) override { ++changes; }
};

class BackgroundLoad : public ::testing::Test {
 protected:
  // ctest runs each case in its own process at the same time: each needs its own folder.
  BackgroundLoad()
      : dir(std::filesystem::temp_directory_path() /
            ("treadwing_background_load_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "Next.json") << R"({"objects": [{"name": "Marker"}]})";
    WorldConfig c;
    c.contentDir = dir;
    world = std::make_unique<World>(c);
    registerTestTypes(world->types());
    system = &world->addSystem(std::make_unique<SlowSystem>());
  }
  ~BackgroundLoad() override {
    world.reset();
    std::filesystem::remove_all(dir);
  }
  void frame() { world->runFrame(1.0 / 60); }

  std::filesystem::path dir;
  std::unique_ptr<World> world;
  SlowSystem* system = nullptr;
};

TEST_F(BackgroundLoad, WaitsForTheSwitchToBeAllowedAndForEverySystemToBePrepared) {
  world->setWaitForWorkers(true);
  SceneLoad& load = world->loadSceneInBackground("Next");
  // The first frame's end takes the read and builds the scene, dormant.
  frame();
  EXPECT_EQ(system->prepared, "Next");
  EXPECT_FLOAT_EQ(load.progress, 0.9f);
  EXPECT_EQ(world->find("Marker"), nullptr);
  // Held: not allowed yet.
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(world->activeScene().name(), "");
  // Allowed, but a system is still preparing.
  load.allowSwitch = true;
  frame();
  EXPECT_EQ(world->activeScene().name(), "");
  system->done = true;
  frame();
  EXPECT_EQ(world->activeScene().name(), "Next");
  EXPECT_NE(world->find("Marker"), nullptr);
  EXPECT_EQ(system->changes, 1);
  EXPECT_FALSE(world->sceneChangePending());
}

TEST_F(BackgroundLoad, OnItsOwnTheReadEndsAndTheSceneSwitchesWithoutBlockingAFrame) {
  system->done = true;
  SceneLoad& load = world->loadSceneInBackground("Next");
  load.allowSwitch = true;
  // The worker finishes in its own time; frames go on meanwhile (a generous bound of real time
  // on a busy machine, not a speed check).
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (world->activeScene().name() != "Next" && std::chrono::steady_clock::now() < giveUp) {
    frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(world->activeScene().name(), "Next");
}

TEST_F(BackgroundLoad, AMissingSceneFailsWithItsNameAndNeverSwitches) {
  world->setWaitForWorkers(true);
  SceneLoad& load = world->loadSceneInBackground("Missing");
  load.allowSwitch = true;
  frame();
  ASSERT_TRUE(load.failure.has_value());
  EXPECT_NE(load.failure->detail.find("Missing"), std::string::npos) << load.failure->message();
  frame();
  EXPECT_EQ(world->activeScene().name(), "");
}

}  // namespace
}  // namespace tw::test
