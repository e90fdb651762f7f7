// Damaged and hand-edited settings files: each problem is one line naming the file, the entry and
// what was expected; everything else in the file still counts.
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>

#include "runtime/prefs/user_settings.h"
#include "tests/runtime/core/result_matchers.h"

namespace tw::prefs {
namespace {

// Puts the problem lines into one string, so a test can look for a text without knowing which line
// holds it, and can print them together on failure.
std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

TEST(SettingsFile, BadInputIsNamedOnOneLineAndTheRestOfTheFileStillCounts) {
  // 10 << 20 is 10,485,760 bytes. The text goes straight to parseSettings, so the file size limit
  // tested further down does not step in and the long name itself has to be reported.
  const std::string big(10 << 20, 'x');
  // 100,000 nested arrays are enough to exhaust the stack if each level costs a call. The input
  // must come back as an ordinary wrong-type problem, with the entry after it still read.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // Positions in the expected texts are line:column, counted from 1. In the "cut short" case the
  // third line has 13 characters, so the error sits at column 14, just past the end. The height
  // 4294968016 is 2^32 + 720: cut to 32 bits it would be 720 and pass the range check, so the
  // range has to be tested on the full value.
  struct Case {
    const char* what;
    // A std::string because two cases contain a NUL byte and need an explicit length. In the
    // first, the JSON takes 15 bytes, so the NUL is byte 16, and four bytes of junk make 20.
    std::string text;
    std::string problem;                       // part of one of the lines
    // Left empty when the result should equal the defaults. That includes the half-given window
    // place, where a valid windowX of 40 is dropped because windowY is missing or bad.
    std::function<void(UserSettings&)> kept;   // what the good entries still set
  } cases[] = {
      {"empty", "", "settings.json: is empty (expects a JSON document); using the default settings", {}},
      {"not JSON", "width = 800\n", "settings.json:1:1: not valid JSON", {}},
      {"not an object", "[1280, 720]", "expects an object of settings, found an array", {}},
      {"cut short", "{\n  \"width\": 1600,\n  \"height\": 9", "settings.json:3:14: not valid JSON", {}},
      {"invalid UTF-8", "{\"keys\": {\"gas\": \"\xff\"}}", "settings.json:1:19: not valid JSON", {}},
      {"NaN", "{\"musicVolume\": NaN}", "settings.json:1:17: not valid JSON", {}},
      {"number beyond a double", "{\"width\": 1e400}", "number overflow", {}},
      {"wrong type", "{\"vsync\": \"yes\", \"width\": 1600}", "vsync: expects true or false, found \"yes\"",
       [](UserSettings& s) { s.width = 1600; }},
      {"huge number", "{\"width\": 1e308, \"height\": 900}", "width: expects a whole number in 640..7680, found 1e+308",
       [](UserSettings& s) { s.height = 900; }},
      {"64-bit number", "{\"height\": 4294968016}", "height: expects a whole number in 360..4320, found 4294968016", {}},
      {"largest 64-bit number", "{\"windowX\": 18446744073709551615, \"windowY\": 5}",
       "windowX: expects a whole number in -20000..20000, found 18446744073709551615", {}},
      {"fraction out of range", "{\"effectsVolume\": -0.5}", "effectsVolume: expects a number in 0..1, found -0.5", {}},
      {"unknown frame cap", "{\"frameCap\": 5000}", "frameCap: expects 60 or 30, found 5000", {}},
      {"deep nesting", "{\"keys\": " + deep + ", \"vsync\": false}", "keys: expects an object of action to key name, found an array",
       [](UserSettings& s) { s.vsync = false; }},
      {"10 MB key name", "{\"keys\": {\"gas\": \"" + big + "\", \"fire\": \"g\"}}",
       "keys.\"gas\": expects a key name of 1 to 63 bytes, found \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\"",
       [](UserSettings& s) { s.keys["fire"] = "g"; }},
      {"10 MB entry name", "{\"" + big + "\": 1}", "settings.json: \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\": not a setting", {}},
      {"duplicate entry", "{\"width\": 1600, \"width\": 1024}", "width: given more than once; the last is used",
       [](UserSettings& s) { s.width = 1024; }},
      {"duplicate key", "{\"keys\": {\"gas\": \"w\", \"gas\": \"up\"}}", "keys.\"gas\": given more than once",
       [](UserSettings& s) { s.keys["gas"] = "up"; }},
      {"window place half given", "{\"windowX\": 40}", "windowX: given without windowY; the desktop places the window", {}},
      {"window place half bad", "{\"windowX\": 40, \"windowY\": \"top\"}", "windowY: expects a whole number in -20000..20000", {}},
      {"NUL byte and junk", std::string("{\"width\": 1600}\0junk", 20), "settings.json: byte 16 is a NUL byte, not JSON text", {}},
      {"NUL byte inside", std::string("{\"width\"\0: 1600}", 16), "settings.json: byte 9 is a NUL byte", {}},
      {"no such key", "{\"keys\": {\"gas\": \"nosuchkey\", \"fire\": \"g\"}}",
       "keys.\"gas\": expects the name of a key the keyboard has, found \"nosuchkey\"",
       [](UserSettings& s) { s.keys["fire"] = "g"; }},
      {"a letter no keyboard key is called", "{\"keys\": {\"gas\": \"\u00e9\"}}",
       "keys.\"gas\": expects the name of a key the keyboard has", {}},
  };
  // The keys of this test's keyboard (the game asks the device layer).
  const KeyNameCheck isKey = [](std::string_view k) { return k == "g" || k == "w" || k == "up"; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SettingsLoad load = parseSettings(c.text, "settings.json", isKey);
    // The output is cut to 400 characters so that a failure in a 10 MB case stays readable.
    EXPECT_NE(joined(load.problems).find(c.problem), std::string::npos) << joined(load.problems).substr(0, 400);
    for (const std::string& p : load.problems) {
      // Searching backwards from position 0 can match only at the start, so this tests for a
      // prefix.
      EXPECT_EQ(p.rfind("settings.json", 0), 0u) << p;
      // The limit holds for the 10 MB names too, which is why the expected texts show them
      // shortened with an ellipsis.
      EXPECT_LT(p.size(), 200u) << p.substr(0, 200);
      EXPECT_EQ(p.find('\n'), std::string::npos) << p;
    }
    // Starts from the defaults and applies just the good entries. Comparing the whole struct then
    // catches both a bad value that slipped through and a good one that was lost.
    UserSettings expected;
    if (c.kept) c.kept(expected);
    EXPECT_EQ(load.settings, expected);
  }
}

// Gives each test its own temporary folder, removed afterwards. The settings file does not exist
// until a test writes it or a service saves it, so a test can also start from a first run.
class SettingsDir : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "tw-settings-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path file() const { return dir_ / "settings.json"; }
  // Binary mode keeps the bytes exactly as given. The temporary stream closes at the end of the
  // statement, so the file is complete before the next line reads it.
  void write(const std::string& text) const { std::ofstream(file(), std::ios::binary) << text; }
  std::string read(const std::filesystem::path& f) const {
    std::ifstream in(f, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // Lists the copies of a damaged file that a save has set aside, recognised by their name prefix.
  std::vector<std::filesystem::path> keptAside() const {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(dir_))
      if (e.path().filename().string().starts_with("settings.json.damaged-")) out.push_back(e.path());
    return out;
  }
  std::filesystem::path dir_;
};

TEST_F(SettingsDir, FilesThatAreNoSettingsFileAreRefusedByName) {
  // No file is simply the first run.
  EXPECT_TRUE(loadSettings(file()).problems.empty());
  std::filesystem::create_directory(file());
  EXPECT_NE(joined(loadSettings(file()).problems)
                .find("settings.json: is not a regular file (it is a directory); using the default settings"),
            std::string::npos);
  // The directory has to go first, since the next step creates a regular file under the same name.
  std::filesystem::remove(file());
  // The padding alone fills the limit, so the whole text exceeds it while staying well-formed
  // JSON. Size is thus the reason for refusal, and the width of 1600 must not be taken from it:
  // the default 1280 stays.
  write("{\"width\": 1600, \"pad\": \"" + std::string(kMaxSettingsFileBytes, ' ') + "\"}");
  const SettingsLoad big = loadSettings(file());
  EXPECT_NE(joined(big.problems).find("larger than 1 MB"), std::string::npos);
  EXPECT_EQ(big.settings.width, 1280);
}

TEST_F(SettingsDir, AFileWithProblemsIsKeptUntilThePlayerChangesASetting) {
  // The doubled comma makes this invalid JSON. The exact text is kept for comparing bytes later.
  const std::string damaged = "{\"width\": 1600, \"keys\": {\"gas\": \"up\"},, }";
  write(damaged);
  const SettingsLoad load = loadSettings(file());
  ASSERT_FALSE(load.problems.empty());
  // The service is handed settings that are already loaded, so the flag is how it learns that the
  // file on disk had problems and must not simply be replaced.
  SettingsService service(load.settings, file(), /*fileHadProblems=*/true);

  // The window's place at exit is not the player's change: the file stays as it was.
  UserSettings s = service.get();
  s.windowX = 10;
  s.windowY = 20;
  // Reports success although nothing is written: holding back an automatic change is not a failed
  // save.
  EXPECT_THAT(service.set(s, SettingsService::Change::Automatic), Succeeded());
  EXPECT_EQ(read(file()), damaged);
  EXPECT_TRUE(keptAside().empty());

  // The player's first change saves, and the old file is kept beside the new one.
  s.musicVolume = 0.5f;
  // Without a second argument the change counts as the player's. The window place from the
  // held-back change is still in `s`, so it reaches the file with this save.
  EXPECT_THAT(service.set(s), Succeeded());
  // Must stop the test on failure, because the next line reads the first element.
  ASSERT_EQ(keptAside().size(), 1u);
  EXPECT_EQ(read(keptAside()[0]), damaged);
  // Equality is exact, floats included; 0.5 and 0.25 have exact binary forms, so they can survive
  // the trip through decimal text unchanged.
  EXPECT_EQ(loadSettings(file()).settings, s);
  EXPECT_TRUE(loadSettings(file()).problems.empty());

  // From then on saves replace the file as usual, with nothing more set aside.
  s.musicVolume = 0.25f;
  // The same kind of change that was held back above is now written, because the player's save has
  // already set the damaged file aside.
  EXPECT_THAT(service.set(s, SettingsService::Change::Automatic), Succeeded());
  EXPECT_EQ(loadSettings(file()).settings, s);
  EXPECT_EQ(keptAside().size(), 1u);
}

// Everything in the settings folder but the settings file itself and what a test planted there.
std::vector<std::string> leftOver(const std::filesystem::path& dir, std::vector<std::string> planted) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    // Only the exact name is exempt, so temporary files and set-aside copies count as left over
    // unless the test lists them.
    if (name != "settings.json" && std::find(planted.begin(), planted.end(), name) == planted.end()) out.push_back(name);
  }
  return out;
}

TEST_F(SettingsDir, ALinkPlantedWhereATemporaryFileUsedToGoIsNeverWrittenThrough) {
  const std::filesystem::path victim = file().parent_path() / "victim";
  std::ofstream(victim) << "precious";
  // A save that opened this fixed name for writing would follow the link and overwrite the
  // victim's text.
  std::filesystem::create_symlink(victim, file().string() + ".tmp");
  SettingsService service({}, file());
  UserSettings s;
  s.width = 1600;
  EXPECT_THAT(service.set(s), Succeeded());
  EXPECT_EQ(read(victim), "precious");
  // symlink_status does not follow links, so this shows that the settings file is itself a regular
  // file and not the link renamed into place.
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file())));
  EXPECT_EQ(loadSettings(file()).settings, s);
  EXPECT_EQ(leftOver(file().parent_path(), {"victim", "settings.json.tmp"}), std::vector<std::string>{});
}

TEST_F(SettingsDir, ASaveThatFailsLeavesNoTemporaryFileAndIsMadeAgainOnceWritesWork) {
  SettingsService service({}, file());
  UserSettings s;
  s.width = 1600;
  // A good save comes first, so that the failing one has an existing file it could harm.
  ASSERT_THAT(service.set(s), Succeeded());
  const std::string before = read(file());

  // A full disk: the process may write no more than a few bytes to any file.
  struct ::rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // Writing past the size limit raises SIGXFSZ, which ends the process by default. With the signal
  // ignored, the write returns an error that the service can report.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct ::rlimit tiny = old;
  // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
  // again afterwards.
  tiny.rlim_cur = 8;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
  s.musicVolume = 0.5f;
  // The limit applies to the whole process, so the result is just stored here and checked after
  // the limit and the signal handler are restored. An assertion placed before that could leave the
  // test with both still changed.
  const Result<void> saved = service.set(s);
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  ASSERT_FALSE(saved.ok());
  EXPECT_EQ(saved.failure().step, "write");
  const std::string& error = saved.failure().detail;
  EXPECT_NE(error.find("settings not saved: " + file().string() + ": cannot be written"), std::string::npos) << error;
  EXPECT_TRUE(service.unsaved());
  // The earlier file must be intact byte for byte, so a save may not truncate it before the new
  // content has been written in full.
  EXPECT_EQ(read(file()), before) << "the last good file stays";
  EXPECT_EQ(leftOver(file().parent_path(), {}), std::vector<std::string>{});
  // A failed save still takes the new value in memory, and that is what the retry below writes.
  EXPECT_EQ(service.get(), s) << "the game goes on with the change";

  // Space is back: the retry saves what the player changed.
  EXPECT_THAT(service.retryUnsaved(), Succeeded());
  EXPECT_FALSE(service.unsaved());
  EXPECT_EQ(loadSettings(file()).settings, s);

  // A missing folder that cannot be made (a file in its place): refused, then saved once it can be.
  const std::filesystem::path blocked = file().parent_path() / "blocked" / "settings.json";
  // A regular file now holds the folder's name, so the folder cannot be created and the save has
  // to fail.
  std::ofstream(blocked.parent_path()) << "a file, not a folder";
  SettingsService elsewhere({}, blocked);
  EXPECT_FALSE(elsewhere.set(s).ok());
  EXPECT_TRUE(elsewhere.unsaved());
  // With the name free again, the retry has to create the missing folder as well as the file.
  std::filesystem::remove(blocked.parent_path());
  EXPECT_THAT(elsewhere.retryUnsaved(), Succeeded());
  EXPECT_EQ(loadSettings(blocked).settings, s);
}

}  // namespace
}  // namespace tw::prefs
