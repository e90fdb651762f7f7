#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "app/game_app.h"
#include "app/replay/recording.h"
#include "app/replay/replayer.h"
#include "runtime/input/input_system.h"
#include "runtime/ui/ui_rect.h"

namespace tw::app {
namespace {

using Hashes = std::vector<std::string>;  // the JSON line of each hashed frame

Hashes lines(const std::string& text) {
  Hashes out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

struct RecordedRun {
  std::string recording;
  Hashes hashes;
};

// Career-free drive and flight over the city, by console commands and by device input the way
// the window's event loop writes it (keys, and a finger on the plane button).
RecordedRun recordSession() {
  std::ostringstream rec, hashes;
  RunOptions o;
  o.headless = true;
  o.memoryPrefs = true;
  o.scene = "";
  o.recordTo = &rec;
  o.hashEvery = 1;
  o.hashTo = &hashes;
  {
    GameApp app(o);
    auto& c = app.console();
    auto run = [&](const char* line) { EXPECT_TRUE(c.execute(line)->ok) << line; };
    run("load Main");
    InputState& input = app.world().system<InputSystem>()->state();
    input.setKey("w", true);
    for (int i = 0; i < 50; ++i) app.runFrame();
    const Object* plane = app.world().findPath("/HUD/PlaneButton");
    if (!plane) {
      ADD_FAILURE() << "no plane button";
      return {};
    }
    const Vec2 at = plane->getComponent<UiRect>()->screenRect(app.viewport().size).center();
    input.pointerDown(7, at);
    app.runFrame();
    input.pointerUp(7, at);
    run("wait 1");
    input.setKey("w", false);
    run("stick 0 1");
    run("wait 0.4");
    run("stick 0 0");
    run("get tag:PlayerCar CarPlane.IsFlyCar");
    run("wait 1");
    EXPECT_EQ(c.execute("get tag:PlayerCar CarPlane.IsFlyCar")->value, Json(true)) << "the session should fly";
    // The console's hash is the one --hash-every wrote for the frame that just ran.
    const Hashes so_far = lines(hashes.str());
    const Json now = c.execute("hash")->value.value_or(Json());
    EXPECT_TRUE(now.is_string() && !so_far.empty() && so_far.back().find(now.get<std::string>()) != std::string::npos)
        << now << " / " << (so_far.empty() ? "" : so_far.back());
  }
  return {rec.str(), lines(hashes.str())};
}

// The first frame whose hash differs, as text, or "" when the sequences agree.
std::string firstDifference(const Hashes& a, const Hashes& b) {
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    if (a[i] != b[i]) return a[i] + " against " + b[i];
  return a.size() == b.size() ? "" : "one sequence is longer: " + std::to_string(a.size()) + " against " + std::to_string(b.size());
}

Hashes replay(const std::string& text, int hashEvery = 1) {
  Recording r;
  std::istringstream in(text);
  const std::string bad = readRecording(in, r);
  EXPECT_EQ(bad, "");
  std::ostringstream hashes;
  RunOptions base;
  base.hashEvery = hashEvery;
  base.hashTo = &hashes;
  GameApp app(replayOptions(r, base));
  EXPECT_EQ(playRecording(app, r), "");
  return lines(hashes.str());
}

TEST(Replay, PlaysTheRecordedRunFrameByFrame) {
  const RecordedRun run = recordSession();
  ASSERT_GT(run.hashes.size(), 150u);
  // The recording keeps only changes: the finger, the keys and the console actions.
  EXPECT_NE(run.recording.find("pd 7 "), std::string::npos) << run.recording;
  EXPECT_NE(run.recording.find("k 1 w"), std::string::npos);
  EXPECT_NE(run.recording.find("c stick 0 1"), std::string::npos);
  EXPECT_EQ(run.recording.find("c wait"), std::string::npos) << "frame counts are frame markers";
  EXPECT_EQ(run.recording.find("c get"), std::string::npos) << "queries change nothing";
  EXPECT_LT(run.recording.size(), 600u) << run.recording;
  EXPECT_EQ(firstDifference(replay(run.recording), run.hashes), "") << run.recording;
}

TEST(Replay, OneChangedInputChangesEveryHashFromItsFrameOn) {
  const RecordedRun run = recordSession();
  std::string changed = run.recording;
  const std::size_t at = changed.find("c stick 0 1\n");
  ASSERT_NE(at, std::string::npos);
  changed.replace(at, 12, "c stick 0 0.9\n");
  // The frame the stick moved after: the last frame marker before it.
  const std::size_t marker = changed.rfind('@', at);
  const uint64_t frame = std::stoull(changed.substr(marker + 1));

  const Hashes hashes = replay(changed);
  ASSERT_EQ(hashes.size(), run.hashes.size());
  for (std::size_t i = 0; i < hashes.size(); ++i) {
    if (i + 1 <= frame) EXPECT_EQ(hashes[i], run.hashes[i]) << "frame " << i + 1;
    else EXPECT_NE(hashes[i], run.hashes[i]) << "frame " << i + 1;
  }
}

// The editor view only reads the scene: a drive with it switched on and off along the way has
// the hash sequence of the same drive without it, while the view does gather the scene's data.
TEST(Replay, TheEditorViewChangesNoHash) {
  const auto drive = [](bool editor) {
    std::ostringstream hashes;
    RunOptions o;
    o.headless = true;
    o.memoryPrefs = true;
    o.scene = "";
    o.hashEvery = 1;
    o.hashTo = &hashes;
    GameApp app(o);
    auto& c = app.console();
    EXPECT_TRUE(c.execute("load Main")->ok);
    app.world().system<InputSystem>()->state().setKey("w", true);
    for (const char* toggle : {"editor on", "editor toggle", "editor on"}) {
      if (editor) {
        EXPECT_TRUE(c.execute(toggle)->ok) << toggle;
        const Json state = c.execute("editor")->value.value_or(Json());
        if (state["on"] == true) {
          // Reset path, loops, craft lines, END boxes and checkpoint spheres; numbered checkpoints.
          EXPECT_GT(state["segments"].get<int>(), 1000) << state;
          EXPECT_GT(state["labels"].get<int>(), 5) << state;
        }
      }
      EXPECT_TRUE(c.execute("frames 40")->ok);
    }
    return lines(hashes.str());
  };
  const Hashes plain = drive(false), viewed = drive(true);
  ASSERT_GT(plain.size(), 120u);
  EXPECT_EQ(firstDifference(plain, viewed), "");
}

TEST(Replay, ABadRecordingIsRefusedWithItsLine) {
  const std::string head = "treadwing-replay 1\nbuild x\nscene \nseed 1\nfps 60\n";
  struct Case {
    std::string text, error;
  } cases[] = {
      {"a plain text file\n", "line 1: not a treadwing recording"},
      {"treadwing-replay 2\nend 0\n", "version 2 is not the version this build plays"},
      {head + "@5\nc load Main\n", "no 'end' line"},
      {head + "@5\n@4\nend 5\n", "line 7: bad frame marker '@4'"},
      {head + "s 0 nan\nend 1\n", "line 6: bad 's' entry"},
      {head + "fly 1\nend 1\n", "unknown entry 'fly'"},
      {head + "end 4\nc quit\n", "text after 'end'"},
      {head + "@9\nend 4\n", "bad 'end' entry"},
  };
  for (const Case& c : cases) {
    Recording r;
    std::istringstream in(c.text);
    EXPECT_NE(readRecording(in, r).find(c.error), std::string::npos) << c.text;
  }
}

TEST(Replay, DamagedRecordingsAreRefusedOnOneLineNamingThePlaceAndWhatWasExpected) {
  const std::string head = "treadwing-replay 1\nbuild x\nscene \nseed 1\nfps 60\n";
  const std::string huge(10 << 20, 'k');
  struct Case {
    const char* what;
    std::string text, error;
  } cases[] = {
      {"empty", "", "line 1: the file is empty"},
      {"bad version", "treadwing-replay one\nend 0\n", "line 1: bad version 'one'"},
      {"end line cut short", head + "@5\nend 5", "line 7: the 'end' line is cut short"},
      {"cut inside a line", head + "@5\ns 0.5 0.2\nen", "line 8: unknown entry 'en'"},
      {"header twice", head + "fps 30\nend 0\n", "line 6: given twice: 'fps 30'"},
      {"preference twice", head + "pref 1 Coins\npref 2 Coins\nend 0\n", "line 7: given twice: 'pref 2 Coins'"},
      {"frame beyond any run", head + "@99999999999999\nend 99999999999999\n", "line 6: bad frame marker '@99999999999999'"},
      {"number beyond 32 bits", head + "pref 4294967296 Coins\nend 0\n", "line 6: bad 'pref' entry"},
      {"stick beyond the pad", head + "s 1e300 0\nend 0\n", "line 6: bad 's' entry: 's 1e300 0' (expects 's X Y' in -1..1)"},
      {"screen beyond a float", head + "v 1e39 720\nend 0\n", "line 6: bad 'v' entry"},
      {"negative screen", head + "v -1280 720\nend 0\n", "line 6: bad 'v' entry"},
      {"infinite tilt", head + "t inf\nend 0\n", "line 6: bad 't' entry"},
      {"NaN pointer", head + "pd 1 nan 3\nend 0\n", "line 6: bad 'pd' entry"},
      {"words left over", head + "t 0.5 0.7\nend 0\n", "line 6: bad 't' entry"},
      {"10 MB line", head + "k 1 " + huge + "\nend 0\n", "line 6: longer than 65536 bytes"},
  };
  for (const Case& c : cases) {
    Recording r;
    std::istringstream in(c.text);
    const std::string error = readRecording(in, r);
    EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error.substr(0, 300);
    EXPECT_LT(error.size(), 300u) << c.what;
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.what;
  }
  // Text is kept byte for byte, valid UTF-8 or not: console lines and key names come as typed.
  Recording r;
  std::istringstream typed(head + "c say \xff\nk 1 \xc3\x28\nend 0\n");
  ASSERT_EQ(readRecording(typed, r), "");
  ASSERT_EQ(r.events.size(), 2u);
  EXPECT_EQ(r.events[0].text, "say \xff");
  EXPECT_EQ(r.events[1].text, "\xc3\x28");
}

TEST(Replay, WritingAndReadingKeepEveryEvent) {
  Recording r;
  r.build = "9.9";
  r.scene = "Career Mode";
  r.seed = 77;
  r.fps = 30;
  r.prefs = {{"Level Key", -3}, {"abs1", 1}};
  using K = RecordedEvent::Kind;
  r.events = {{0, K::Viewport, "", 0, 1280, 720},  {0, K::Console, "key Left Shift down", 0, 0, 0},
              {3, K::Key, "left shift", 1, 0, 0},   {3, K::PointerDown, "", -1, 0.1f, 719.25},
              {3, K::PointerMove, "", -1, 2, 3},    {4, K::PointerUp, "", -1, 2, 3},
              {4, K::Stick, "", 0, 0.1, -0.7071068}, {9, K::Tilt, "", 0, -1, 0},
              {9, K::FrameTime, "", 0, 1.0 / 7, 0}};
  r.endFrame = 12;
  std::stringstream io;
  writeRecording(io, r);
  Recording back;
  ASSERT_EQ(readRecording(io, back), "") << io.str();
  EXPECT_EQ(back.build, r.build);
  EXPECT_EQ(back.scene, r.scene);
  EXPECT_EQ(back.seed, r.seed);
  EXPECT_EQ(back.fps, r.fps);
  EXPECT_EQ(back.prefs, r.prefs);
  EXPECT_EQ(back.endFrame, r.endFrame);
  ASSERT_EQ(back.events.size(), r.events.size());
  for (std::size_t i = 0; i < r.events.size(); ++i) {
    EXPECT_EQ(back.events[i].frame, r.events[i].frame) << i;
    EXPECT_EQ(back.events[i].kind, r.events[i].kind) << i;
    EXPECT_EQ(back.events[i].text, r.events[i].text) << i;
    EXPECT_EQ(back.events[i].id, r.events[i].id) << i;
    EXPECT_EQ(back.events[i].x, r.events[i].x) << i;  // exactly: numbers are written to round-trip
    EXPECT_EQ(back.events[i].y, r.events[i].y) << i;
  }
}

// The fixed minute's recording and its golden hashes, from tests/replay.
struct GoldenMinute {
  std::string recording;
  Hashes hashes;
};

GoldenMinute goldenMinute() {
  std::ifstream file(TW_REPLAY_DIR "/drive_fly_land.twr"), goldenFile(TW_REPLAY_DIR "/drive_fly_land.hashes");
  EXPECT_TRUE(file && goldenFile);
  std::stringstream text, golden;
  text << file.rdbuf();
  golden << goldenFile.rdbuf();
  return {text.str(), lines(golden.str())};
}

// The fixed minute of play (drive, a checkpoint, flight, a landing, a reset) plays the same
// twice in one process, and as it played when its golden hashes were written. When a change
// alters the simulation on purpose, regenerate the golden file (see tests/replay/README.md).
TEST(Determinism, TheFixedMinutePlaysTheSameEveryTime) {
  const GoldenMinute minute = goldenMinute();
  const Hashes first = replay(minute.recording, 10), second = replay(minute.recording, 10);
  ASSERT_EQ(first.size(), 360u);
  EXPECT_EQ(first, second) << "two plays of one recording in one process differ";
  const Hashes& expected = minute.hashes;
  for (std::size_t i = 0; i < first.size(); ++i) {
    ASSERT_LT(i, expected.size());
    ASSERT_EQ(first[i], expected[i]) << "the simulation first plays differently here; if that is intended, "
                                        "regenerate tests/replay/drive_fly_land.hashes (tests/replay/README.md)";
  }
}

// Two games in one process, each on its own thread, play the fixed minute at the same time: a
// value shared between worlds (a class-wide flag, a live manager, a cache) makes one of them
// play differently from the golden file, or a race shows under the thread sanitizer.
TEST(Determinism, TwoWorldsOnTwoThreadsBothPlayTheGoldenMinute) {
  const GoldenMinute minute = goldenMinute();
  Hashes played[2];
  {
    std::thread a([&] { played[0] = replay(minute.recording, 10); });
    std::thread b([&] { played[1] = replay(minute.recording, 10); });
    a.join();
    b.join();
  }
  for (const Hashes& p : played) {
    ASSERT_EQ(p.size(), minute.hashes.size());
    for (std::size_t i = 0; i < p.size(); ++i)
      ASSERT_EQ(p[i], minute.hashes[i]) << "a world beside another first plays differently here";
  }
}

}  // namespace
}  // namespace tw::app
