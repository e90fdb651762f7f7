// Faults found in the core by reading and trying it: each case failed (hung, crashed or misled)
// before its fix.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>

#include "tests/runtime/core/temp_content.h"
#include "tests/runtime/core/result_matchers.h"

namespace tw::test {
namespace {

// Drives a World into misuse and damage, then checks what it reports and what still works.
// CoreFaultTest uses an in-memory world: a test registers types, builds objects, steps frames and
// reads counters and log lines. The damaged content tests write files into a temporary folder and
// load them through the same world code. Bad data must come back as a refused value, a failed
// Result or a log line, while misuse by the program itself must end the process with a message.
// The codec tests at the end need no world at all.
constexpr double kFrame = 1.0 / 60.0;

// Waits `seconds` once, then counts.
class OneWait : public Component {
 public:
  double seconds = 0.1;
  int resumed = 0;
  // The body reads seconds when the routine runs, not when the component is added, so a test can
  // still change it before the first frame.
  Routine Wait() {
    co_await waitSeconds(seconds);
    ++resumed;
  }
  void onStart() override { startRoutine("Wait", Wait()); }
};

// Loads a scene from inside its own frame step: a misuse that must stop at once.
class SceneSwitcher : public Component {
 public:
  // The result is dropped because the call is expected to end the process before it returns.
  void onFrame() override { (void)world().loadSceneFromJson("Other", Json::parse(R"({"objects":[]})")); }
};

// Matches a substring of a pending line, so callers pass only the part that names the culprit.
bool logHas(World& world, const std::string& text) {
  for (const std::string& line : world.log().pending())
    if (line.find(text) != std::string::npos) return true;
  return false;
}

class CoreFaultTest : public ::testing::Test {
 protected:
  // Types must be registered before a test adds them as components: addComponent on an
  // unregistered type ends the program.
  CoreFaultTest() {
    registerTestTypes(world.types());
    world.types().add<OneWait>("OneWait");
    world.types().add<SceneSwitcher>("SceneSwitcher");
  }
  void frames(int n, double dt = kFrame) {
    for (int i = 0; i < n; ++i) world.runFrame(dt);
  }
  World world;
};

// Each bad value gets a fresh World, so the log and the routine count hold nothing from the
// previous round.
TEST_F(CoreFaultTest, ANonFiniteWaitIsRefusedByNameAndOtherWaitsStillResume) {
  for (double bad : {std::nan(""), std::numeric_limits<double>::infinity()}) {
    World w;
    w.types().add<OneWait>("OneWait");
    Object& broken = w.createObject("Broken");
    broken.addComponent<OneWait>().seconds = bad;
    auto& fine = w.createObject("Fine").addComponent<OneWait>();
    // Twelve frames of 1/60 s make 0.2 s, well past the default wait of 0.1 s, so the healthy
    // routine must have resumed exactly once.
    for (int i = 0; i < 12; ++i) w.runFrame(kFrame);
    EXPECT_EQ(fine.resumed, 1) << "after a wait of " << bad;
    // Zero covers both routines: the healthy one ran to its end and the refused one was removed.
    EXPECT_EQ(w.scheduler().liveRoutines(), 0u) << "the refused routine is ended, not parked";
    bool named = false;
    for (const std::string& line : w.log().pending())
      named = named || (line.find("routine 'Wait' of OneWait on /Broken") != std::string::npos);
    EXPECT_TRUE(named);
  }
}

TEST_F(CoreFaultTest, ANonFiniteDelayedCallIsRefusedAndLaterCallsStillRun) {
  auto& ticker = world.createObject("T").addComponent<Ticker>();
  // The bad call is queued first, so the good one below also shows that it does not block what
  // comes after it.
  ticker.invoke("Later", std::nan(""));
  ticker.invoke("Later", 0.05);
  frames(6);
  // Six frames are 0.1 s, past the 0.05 s delay. Later adds one to gameTicks, so exactly 1 means
  // only the second call ran.
  EXPECT_EQ(ticker.gameTicks, 1);
  EXPECT_EQ(world.scheduler().pendingInvokes(), 0u);
  EXPECT_TRUE(logHas(world, "delayed call 'Later' of Ticker on /T"));
}

TEST_F(CoreFaultTest, TimeScaleIsClampedAndAFrameRunsABoundedNumberOfPhysicsSteps) {
  // NaN compares false with every bound, so a plain clamp would let it through; here it must
  // become 0, a stopped clock.
  struct Case {
    double scale;
    double expected;
  } cases[] = {{1000.0, World::kMaxTimeScale}, {1e17, World::kMaxTimeScale}, {-3.0, 0.0}, {std::nan(""), 0.0}};
  for (const Case& c : cases) {
    world.setTimeScale(c.scale);
    EXPECT_EQ(world.time().timeScale, c.expected) << c.scale;
  }
  // The longest frame at the highest scale owes 33 s: far more steps than one frame may run.
  world.setTimeScale(World::kMaxTimeScale);
  // The step counter runs on from frame to frame, so the test compares the difference.
  const uint64_t before = world.physicsSteps();
  world.runFrame(Time::kMaxFrameTime);
  EXPECT_EQ(world.physicsSteps() - before, static_cast<uint64_t>(World::kMaxPhysicsStepsPerFrame));
  // Less than one step may stay owed: the excess is dropped, or the next frame would begin with
  // the same backlog.
  EXPECT_LT(world.physicsTimeOwed(), Time::kPhysicsStep);
  EXPECT_GT(world.droppedPhysicsSeconds(), 30.0);
  EXPECT_TRUE(logHas(world, "physics cannot keep up"));
}

TEST_F(CoreFaultTest, LoadingASceneInsideAFrameStopsWithAMessageNamingTheDeferredLoad) {
  world.createObject("S").addComponent<SceneSwitcher>();
  // The death test runs the frame in a child process, so this process and its world survive the
  // stop.
  EXPECT_DEATH(world.runFrame(kFrame), "check failed: .*during a frame.*World::loadScene");
}

// Can be registered but not constructed, because act is pure virtual.
class Abstract : public Component {
 public:
  virtual void act() = 0;
};
class NeverRegistered : public Component {};

// Broken promises between parts of the program stop it in every build, release included (this
// suite is built with NDEBUG), each naming the place, what was checked and what to do instead.
TEST_F(CoreFaultTest, BrokenPromisesStopTheProgramInReleaseNamingWhatToDoInstead) {
  world.types().add<Abstract>("Abstract");
  Object& parent = world.createObject("Parent");
  Object& child = world.createObject("Child", &parent);
  Object& loose = world.createObject("Loose");
  // Ownership moves to this pointer, which keeps the object alive while it has neither scene nor
  // parent. It must outlive the loop below, since the third case still uses the reference loose.
  const std::unique_ptr<Object> unowned = loose.scene()->release(loose);
  // Each misuse is wrapped in a function so that it runs only inside its death test; the objects
  // here stay unchanged for the next case. The message is a regular expression, not plain text.
  struct Case {
    const char* misuse;
    std::function<void()> act;
    const char* message;
  } cases[] = {
      {"a parent under its own child", [&] { parent.setParent(&child); }, "object.cpp:[0-9]+: check failed: .*'Parent' cannot become a child of itself or of its own descendant"},
      {"an object under itself", [&] { child.setParent(&child); }, "check failed: .*'Child' cannot become a child of itself"},
      {"an object owned by nobody re-parented", [&] { loose.setParent(&parent); }, "check failed: .*'Loose' must be owned by a scene or a parent"},
      {"an abstract type created", [&] { parent.addComponent(*world.types().find("Abstract")); }, "check failed: .*type 'Abstract' cannot be created"},
      {"an unregistered type created", [&] { parent.addComponent<NeverRegistered>(); }, "check failed: .*is not registered: call TypeRegistry::add"},
  };
  for (const Case& c : cases) EXPECT_DEATH(c.act(), c.message) << c.misuse;
}

TEST_F(CoreFaultTest, AReloadOfTheSameSceneThatFailsIsReportedNotMistakenForSuccess) {
  ASSERT_THAT(world.loadSceneFromJson("Same", Json::parse(R"({"objects":[{"name":"A"}]})")), Succeeded());
  // The active scene is called Same whether the reload works or not, so the name proves nothing.
  // The unchanged switch count and the load error are what show the failure.
  const uint64_t switches = world.sceneSwitches();
  // Only requests the load; the next frame carries it out.
  world.loadScene("Same");  // no such file under content/scenes
  frames(1);
  EXPECT_EQ(world.activeScene().name(), "Same");
  EXPECT_EQ(world.sceneSwitches(), switches);
  EXPECT_NE(world.lastLoadError().find("Same"), std::string::npos) << world.lastLoadError();
}

using DamagedContentTest = TempContentTest;

// Builds depth objects inside each other with one leaf at the bottom: a depth of 2 gives n, n,
// leaf. Both loops must run equally often, or the brackets would not balance.
std::string nestedChildren(int depth) {
  std::string s;
  for (int i = 0; i < depth; ++i) s += R"({"name":"n","children":[)";
  s += R"({"name":"leaf"})";
  for (int i = 0; i < depth; ++i) s += "]}";
  return R"({"objects":[)" + s + "]}";
}

TEST_F(DamagedContentTest, EachDamageIsOneErrorNamingTheFileAndTheObject) {
  write("templates/self.json", R"({"objects":[{"name":"Self","template":"self"}]})");
  write("templates/ping.json", R"({"objects":[{"name":"Ping","template":"pong"}]})");
  write("templates/pong.json", R"({"objects":[{"name":"Pong","template":"ping"}]})");
  // A folder with a scene file's name: the path exists but holds no readable file.
  std::filesystem::create_directories(dir_ / "scenes" / "Folder.json");
  // In NotJson the value is missing on the second line, where the closing brace is the 12th
  // character, hence 2:12 with both counted from one.
  struct Case {
    const char* scene;
    std::string json;  // empty: the file is not written
    const char* expected;
  } cases[] = {
      {"SelfTemplate", R"({"objects":[{"name":"A","template":"self"}]})", "templates include each other: self -> self"},
      {"MutualTemplates", R"({"objects":[{"name":"A","template":"ping"}]})", "ping -> pong -> ping"},
      {"NumberName", R"({"objects":[{"name":12}]})", "\"name\" expects a string"},
      {"Folder", "", "is not a regular file"},
      {"DeepChildren", nestedChildren(100000), "nested deeper than 64 levels"},
      {"FarAway", R"({"objects":[{"name":"A","position":[1e308,0,0]}]})", "object '/A': \"position\""},
      {"BeyondTheWorld", R"({"objects":[{"name":"A","position":[2e6,0,0]}]})", "(metres from the origin)"},
      {"Slash", R"({"objects":[{"name":"A/B"}]})", "contains '/'"},
      {"Empty", " ", "is empty"},
      {"NotJson", "{\"objects\": [\n  {\"name\": }\n]}", "NotJson.json:2:12: not valid JSON"},
  };
  for (const Case& c : cases) {
    // The Empty case holds a space, because an empty string here means that nothing is written.
    if (!c.json.empty()) write(std::string("scenes/") + c.scene + ".json", c.json);
    const Result<void> loaded = world().loadSceneNow(c.scene);
    ASSERT_FALSE(loaded.ok());
    const std::string& err = loaded.failure().detail;
    EXPECT_NE(err.find(c.expected), std::string::npos) << c.scene << ": " << err;
    // The scene file is named even when the damage lies in a template it uses, as with
    // SelfTemplate.
    EXPECT_NE(err.find(std::string(c.scene) + ".json"), std::string::npos) << "names the file: " << err;
    EXPECT_EQ(err.find('\n'), std::string::npos) << "one line: " << err;
  }
  // A nesting within the limit still loads.
  write("scenes/Nested.json", nestedChildren(60));
  EXPECT_THAT(world().loadSceneNow("Nested"), Succeeded());
}

TEST_F(CoreFaultTest, FieldValuesAreCheckedWhereTheyEnter) {
  // Registers OneWait again under a second name, this time with a field and its limits; the
  // fixture's registration exposes no field.
  world.types().add<OneWait>("Limited").field("seconds", &OneWait::seconds).range(0, 10);
  struct Case {
    const char* component;
    const char* expected;
  } cases[] = {
      {R"({"type":"Limited","seconds":11})", "field 'seconds' expects 0 to 10, got 11"},
      {R"({"type":"Limited","seconds":-1})", "field 'seconds' expects 0 to 10"},
      {R"({"type":"Ticker","gameTicks":-4294967297})", "field 'gameTicks' expects an integer"},
      {R"({"type":"Recorder","label":"ok","target":12})", "expects an object path"},
  };
  for (const Case& c : cases) {
    // Wraps the one component in an object A, which the error must name by its path.
    const std::string scene = std::string(R"({"objects":[{"name":"A","components":[)") + c.component + "]}]}";
    const Result<void> loaded = world.loadSceneFromJson("t.json", Json::parse(scene));
    ASSERT_FALSE(loaded.ok());
    const std::string& err = loaded.failure().detail;
    EXPECT_NE(err.find(c.expected), std::string::npos) << c.expected << " in: " << err;
    EXPECT_NE(err.find("object '/A'"), std::string::npos) << err;
  }
}

TEST(FieldCodecs, NumbersTooLargeForTheirTypeAndEnumsOutOfRangeAreRefused) {
  enum class Three { A, B, C };
  // Decoding takes a resolver for object references; numbers and enums have none to look up, so
  // this one finds nothing.
  struct NullResolver : RefResolver {
    Object* resolveObject(std::string_view) const override { return nullptr; }
  } none;
  float f = 1.0f;
  // decode returns an empty string on success and the reason otherwise. 1e39 is above the largest
  // float, about 3.4e38, but fits a double, so the same text passes further down.
  EXPECT_NE(FieldCodec<float>::decode(Json::parse("1e39"), f, none), "");
  EXPECT_EQ(f, 1.0f);
  double d = 1.0;
  EXPECT_EQ(FieldCodec<double>::decode(Json::parse("1e39"), d, none), "");
  Vec3 v(1.0f);
  // The first number is valid, so a decoder that wrote as it went would already have changed x
  // from 1 to 0.
  EXPECT_NE(FieldCodec<Vec3>::decode(Json::parse("[0, 1e39, 0]"), v, none), "");
  EXPECT_EQ(v, Vec3(1.0f)) << "a refused vector leaves the field as it was";
  Three e = Three::A;
  // Cut to 32 bits, 4294967297 would become 1, a valid B, so the range must be checked before the
  // value is narrowed.
  for (const char* bad : {"4294967297", "-4294967297", "18446744073709551615"})
    EXPECT_NE(FieldCodec<Three>::decode(Json::parse(bad), e, none), "") << bad;
  EXPECT_EQ(e, Three::A);
}

}  // namespace
}  // namespace tw::test

// An enum with a declared last value: the scene cannot set one past it.
namespace tw::test {
// Declared at namespace scope because the specialization below has to name it, which it could not
// do for an enum local to a test.
enum class Gear { Low, High };
}
// Must come before the first use of the codec for Gear, so that the limit is known there. The 1 is
// the value of High and has to follow the enum if it grows.
template <>
inline constexpr int tw::kEnumLast<tw::test::Gear> = 1;

namespace tw::test {
namespace {

TEST(FieldCodecs, AnEnumWithADeclaredLastValueTakesOnlyItsValues) {
  struct NullResolver : RefResolver {
    Object* resolveObject(std::string_view) const override { return nullptr; }
  } none;
  Gear g = Gear::Low;
  EXPECT_EQ(FieldCodec<Gear>::decode(Json(1), g, none), "");
  EXPECT_EQ(g, Gear::High);
  // 2 is one past High; the message gives the allowed range.
  EXPECT_NE(FieldCodec<Gear>::decode(Json(2), g, none).find("from 0 to 1"), std::string::npos);
}

}  // namespace
}  // namespace tw::test
