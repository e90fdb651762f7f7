// Console faults found by trying the landed game: each case answered wrongly or ran into
// undefined behaviour before its fix.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/game_app.h"
#include "runtime/ui/button.h"
#include "tests/runtime/core/result_matchers.h"

namespace tw::app {
namespace {

// Gives each test its own headless GameApp with preferences held in memory, so no test sees
// another's scene or settings. A test loads the scene it needs before it runs commands on it.
class ConsoleFaultTest : public ::testing::Test {
 protected:
  ConsoleFaultTest() : app(options()) {}
  // Static because it runs in the initializer of app, before the fixture is fully built.
  static RunOptions options() {
    RunOptions o;
    o.headless = true;
    o.memoryPrefs = true;
    o.scene.clear();
    return o;
  }
  // Dereferences what execute returns without a check, so pass only lines that produce a result.
  console::Result run(const std::string& line) { return *app.console().execute(line); }
  GameApp app;
};

// Converting a double to an integer or float type that cannot hold it is undefined behaviour, so
// the check has to come before the cast. -2147483649 is one below the smallest 32-bit integer, and
// 1e39 is finite as a double but above the largest float, about 3.4e38. The deeply nested array
// checks that a wrong element deep inside a value still gets a plain error.
TEST_F(ConsoleFaultTest, NumbersOutsideTheirCommandsRangeAreRefusedBeforeAnyCast) {
  ASSERT_TRUE(run("load Demo").ok);
  // Taken after the load, so that any frame run by a refused "frames" or "wait" shows up as a
  // difference at the end.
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
    // Matches a fragment, so the rest of the message may change; the failure output shows the
    // whole error.
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.line << " -> " << r.error;
  }
  EXPECT_EQ(app.world().time().frame, frame) << "no refused command ran a frame";
}

// Zero and almost zero are different cases here: textureTile and MeshRenderer.size accept 0 but
// refuse a nonzero number too small to store properly, while mass and collider size have a lower
// limit of 0.001.
TEST_F(ConsoleFaultTest, TinyNumbersAreCheckedAsTheyWouldBeStoredAndRefusedByName) {
  ASSERT_THAT(app.world().loadSceneFromJson("Tiny", Json::parse(R"({"objects":[
    {"name":"Ground","position":[0,-0.5,0],"components":[{"type":"BoxCollider","size":[40,1,40]}]},
    {"name":"Box","position":[0,2,0],"components":[{"type":"Rigidbody","mass":2},{"type":"BoxCollider","size":[1,1,1]},
      {"type":"MeshRenderer","shape":"box","size":[1,1,1],"textureTile":2}]}]})")), Succeeded());
  struct Case {
    const char* line;
    const char* error;
  } cases[] = {
      // 1e-40 passed "more than 0" as a double, became a float of almost nothing, and the
      // physics divided by it; 1e-50 became 0.
      {"set /Box Rigidbody.mass 1e-40", "Rigidbody.mass expects 0.001 to 1000000 kg, got 1e-40"},
      {"set /Box Rigidbody.mass 1e-50", "Rigidbody.mass expects 0.001 to 1000000 kg, got 1e-50"},
      {"set /Box BoxCollider.size [1, 1e-50, 1]", "BoxCollider.size expects 0.001 to 100000 m, got 1e-50"},
      {"set /Box MeshRenderer.textureTile 1e-50", "MeshRenderer.textureTile expects 0 or a number not as small as 1e-50"},
      {"set /Box MeshRenderer.size [1, 1e-40, 1]", "MeshRenderer.size element 1 expects 0 or a number not as small as 1e-40"},
      {"set /Box MeshRenderer.parts [{\"shape\": \"box\", \"textureTile\": 1e-30}]",
       "'textureTile' expects 0 or 0.001 to 100000 metres"},
  };
  for (const Case& c : cases) {
    const console::Result r = run(c.line);
    EXPECT_FALSE(r.ok) << c.line;
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.line << " -> " << r.error;
  }
  // Nothing refused was stored: the box falls and lands as a box of 2 kg does.
  EXPECT_EQ(*run("get /Box Rigidbody.mass").value, 2.0);
  // Stepping the physics is what would turn a wrongly stored mass or size into a NaN or infinite
  // position.
  ASSERT_TRUE(run("frames 60").ok);
  // Copied into a Json rather than bound by reference, because the result that run() returns is
  // gone at the end of this statement.
  const Json at = (*run("transform /Box").value)["position"];
  for (const Json& v : at) EXPECT_TRUE(v.is_number() && std::isfinite(v.get<double>())) << at.dump();

  // The same values in a scene file are refused with the object's name.
  for (const char* scale : {"[1e-50, 1, 1]", "[1e30, 1, 1]"}) {
    // One scale is too small and the other too large. 1e30 still fits in a float, so only a range
    // limit can refuse it, not an overflow check.
    const Result<void> loaded = app.world().loadSceneFromJson(
        "Scaled", Json::parse(std::string(R"({"objects":[{"name":"Odd","scale":)") + scale + "}]}"));
    ASSERT_FALSE(loaded.ok());
    const std::string& err = loaded.failure().detail;
    EXPECT_NE(err.find("/Odd"), std::string::npos) << scale << " -> " << err;
    EXPECT_NE(err.find("\"scale\""), std::string::npos) << scale << " -> " << err;
  }
}

// The byte 0xCA opens a two-byte UTF-8 sequence, but 0xFE can never continue one, so the expected
// value is not valid text. It must survive both the comparison and the error message.
TEST_F(ConsoleFaultTest, AnExpectationWithInvalidUtf8FailsAsALineInsteadOfEndingTheRun) {
  ASSERT_TRUE(run("load Demo").ok);
  const console::Result r = run("expect get /Tower Beacon.period == \xca\xfe");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("expected"), std::string::npos) << r.error;
  // Rendering is checked separately because it writes the error out as JSON, where invalid bytes
  // could still cause a failure after the command itself had returned.
  EXPECT_NE(console::Console::render(r).find("\"ok\":false"), std::string::npos);
}

TEST_F(ConsoleFaultTest, ReloadingTheCurrentSceneReportsAFailedLoad) {
  // The scene is named like a file that does not exist: a reload of it cannot succeed.
  ASSERT_THAT(app.world().loadSceneFromJson("Missing", Json::parse(R"({"objects":[{"name":"A"}]})")), Succeeded());
  // Being the active scene's name must not be enough for success: the command has to report that
  // the file could not be read.
  const console::Result r = run("load Missing");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("scene 'Missing' did not load"), std::string::npos) << r.error;
  EXPECT_NE(r.error.find("Missing.json"), std::string::npos) << "says why: " << r.error;
}

// Both twins have the path /Twin, so a reference turned into a path and looked up again could end
// at the wrong one. Their x positions, 1 and 2, tell which object was reached.
TEST_F(ConsoleFaultTest, AReferencePathFollowsTheReferenceNotTheFirstObjectOfItsName) {
  ASSERT_THAT(app.world().loadSceneFromJson("Twins", Json::parse(R"({"objects":[
    {"name":"Twin","position":[1,0,0]},
    {"name":"Twin","position":[2,0,0]},
    {"name":"B","components":[{"type":"Button"}]}]})")), Succeeded());
  // Picked by its place among the roots, since the name alone cannot single out the second twin.
  Object* second = app.world().activeScene().roots()[1].get();
  app.world().findPath("/B")->getComponent<Button>()->onClick.target = second;
  const console::Result r = run("transform /B@Button.target");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_NEAR((*r.value)["position"][0].get<double>(), 2.0, 1e-6);
}

// Covers a wrong extension, no extension, a directory, and a file named .png whose content is
// something else. In the last case the name passes, so the refusal has to come from looking at the
// existing content.
TEST_F(ConsoleFaultTest, ScreenshotsWritePngFilesOnlyAndNeverReplaceAnotherKindOfFile) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tw-shot-rules";
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of this statement, so the text is on disk before any
  // screenshot is tried.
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
    const Result<void> shot = app.screenshot(c.file);
    ASSERT_FALSE(shot.ok()) << c.file;
    const std::string& err = shot.failure().detail;
    EXPECT_NE(err.find(c.error), std::string::npos) << c.file << " -> " << err;
  }
  // Reading the file back shows that the refused screenshot did not truncate or overwrite it
  // before failing.
  std::ifstream kept(dir / "notes.png");
  std::string text;
  std::getline(kept, text);
  EXPECT_EQ(text, "not an image");
  // A failed ASSERT above returns before this cleanup. The next run still works, because
  // create_directories accepts an existing directory and opening the stream truncates the old
  // notes.png.
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tw::app
