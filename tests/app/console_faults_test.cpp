// Console faults found by trying the landed game: each case answered wrongly or ran into
// undefined behaviour before its fix.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/game_app.h"
#include "runtime/ui/button.h"

namespace tw::app {
namespace {

class ConsoleFaultTest : public ::testing::Test {
 protected:
  ConsoleFaultTest() : app(options()) {}
  static RunOptions options() {
    RunOptions o;
    o.headless = true;
    o.memoryPrefs = true;
    o.scene.clear();
    return o;
  }
  console::Result run(const std::string& line) { return *app.console().execute(line); }
  GameApp app;
};

TEST_F(ConsoleFaultTest, NumbersOutsideTheirCommandsRangeAreRefusedBeforeAnyCast) {
  ASSERT_TRUE(run("load Demo").ok);
  const uint64_t frame = app.world().time().frame;
  struct Case {
    const char* line;
    const char* error;
  } cases[] = {
      {"call /Tower Beacon.SetPeriodTenths 1e20", "32-bit integer"},
      {"call /Tower Beacon.SetPeriodTenths -2147483649", "32-bit integer"},
      {"frames 1e300", "usage: frames N"},
      {"frames 100000001", "usage: frames N"},
      {"wait 1e300", "usage: wait SECONDS"},
      {"timescale 1000", "usage: timescale"},
      {"timescale 1e17", "usage: timescale"},
      {"teleport /Tower 1e308 0 0", "out of range"},
      {"teleport /Tower 0 0 0 1e39 0 0", "out of range"},
      {"set /Tower Beacon.period 1e39", "expects a finite number"},
      {"set /Tower Beacon.period [1,[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
       "expects a number"},
  };
  for (const Case& c : cases) {
    const console::Result r = run(c.line);
    EXPECT_FALSE(r.ok) << c.line;
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.line << " -> " << r.error;
  }
  EXPECT_EQ(app.world().time().frame, frame) << "no refused command ran a frame";
}

TEST_F(ConsoleFaultTest, AnExpectationWithInvalidUtf8FailsAsALineInsteadOfEndingTheRun) {
  ASSERT_TRUE(run("load Demo").ok);
  const console::Result r = run("expect get /Tower Beacon.period == \xca\xfe");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("expected"), std::string::npos) << r.error;
  EXPECT_NE(console::Console::render(r).find("\"ok\":false"), std::string::npos);
}

TEST_F(ConsoleFaultTest, ReloadingTheCurrentSceneReportsAFailedLoad) {
  // The scene is named like a file that does not exist: a reload of it cannot succeed.
  ASSERT_EQ(app.world().loadSceneFromJson("Missing", Json::parse(R"({"objects":[{"name":"A"}]})")), "");
  const console::Result r = run("load Missing");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("scene 'Missing' did not load"), std::string::npos) << r.error;
  EXPECT_NE(r.error.find("Missing.json"), std::string::npos) << "says why: " << r.error;
}

TEST_F(ConsoleFaultTest, AReferencePathFollowsTheReferenceNotTheFirstObjectOfItsName) {
  ASSERT_EQ(app.world().loadSceneFromJson("Twins", Json::parse(R"({"objects":[
    {"name":"Twin","position":[1,0,0]},
    {"name":"Twin","position":[2,0,0]},
    {"name":"B","components":[{"type":"Button"}]}]})")),
            "");
  Object* second = app.world().activeScene().roots()[1].get();
  app.world().findPath("/B")->getComponent<Button>()->onClick.target = second;
  const console::Result r = run("transform /B@Button.target");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_NEAR((*r.value)["position"][0].get<double>(), 2.0, 1e-6);
}

TEST_F(ConsoleFaultTest, ScreenshotsWritePngFilesOnlyAndNeverReplaceAnotherKindOfFile) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tw-shot-rules";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "notes.png") << "not an image";
  struct Case {
    std::filesystem::path file;
    const char* error;
  } cases[] = {
      {dir / "notes.txt", ".png files only"},
      {dir / "shot", ".png files only"},
      {dir / "notes.png", "it is not a PNG image"},
      {dir, ".png files only"},
  };
  for (const Case& c : cases) {
    const std::string err = app.screenshot(c.file);
    EXPECT_NE(err.find(c.error), std::string::npos) << c.file << " -> " << err;
  }
  std::ifstream kept(dir / "notes.png");
  std::string text;
  std::getline(kept, text);
  EXPECT_EQ(text, "not an image");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tw::app
