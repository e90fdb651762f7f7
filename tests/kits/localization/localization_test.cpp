// The kit's behaviour over small tables: fallbacks, language switching, listeners, loading.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kits/localization/localization.h"
#include "runtime/core/log.h"
#include "runtime/core/world.h"

namespace tw::loc {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Tests Localization over tables set in memory, over files on disk and as a system of a World.
// text() tries the current language, then English, then gives back the key itself, and logs each
// gap once per language. changeLanguage refuses unknown codes and calls the listeners only when
// the language really changes. Many checks count log lines through this helper, which looks at the
// log's pending lines and counts a line once however often the text occurs in it.
size_t linesContaining(const Log& log, std::string_view needle) {
  return static_cast<size_t>(std::count_if(log.pending().begin(), log.pending().end(),
                                           [&](const std::string& l) {
                                             return l.find(needle) != std::string::npos;
                                           }));
}

class LocalizationTest : public testing::Test {
 protected:
  LocalizationTest() : loc(log) {
    // "en-GB" is the table that the others fall back to. Tests rely on "ko" and "ar-EG" being
    // known cultures that have no table here.
    loc.setTable("en-GB", {{"Play", "Play"}, {"Exit", "Exit"}, {"OK", "OK"}});
    loc.setTable("ja", {{"Play", "プレイ"}, {"OK", "OK"}});  // "Exit" untranslated
    loc.setTable("es", {{"Play", "Jugar"}, {"Exit", "Salir"}, {"OK", "Aceptar"}});
  }
  // Declared before `loc`, which is built with it: members are constructed in this order and
  // destroyed in reverse.
  Log log;
  Localization loc;
};

TEST_F(LocalizationTest, MissingKeyFallsBackToEnglishThenToTheKeyLoggingEachOnce) {
  ASSERT_TRUE(loc.changeLanguage("ja"));
  for (int frame = 0; frame < 3; ++frame) {  // a screen refreshing every frame
    EXPECT_EQ(loc.text("Play"), "プレイ");
    EXPECT_EQ(loc.text("Exit"), "Exit");
    EXPECT_EQ(loc.text("Bogus"), "Bogus");
  }
  // The English text of "Exit" equals its key, so only the wording of this line shows that the
  // English table was used and not the last fallback.
  EXPECT_EQ(linesContaining(log, "\"Exit\" missing in ja; showing English"), 1u);
  EXPECT_EQ(linesContaining(log, "\"Bogus\" missing in ja and English; showing the key"), 1u);
  EXPECT_EQ(linesContaining(log, "\"Play\""), 0u);

  // The same gap in another language is a separate gap and is reported for it.
  ASSERT_TRUE(loc.changeLanguage("en-GB"));
  EXPECT_EQ(loc.text("Bogus"), "Bogus");
  EXPECT_EQ(loc.text("Bogus"), "Bogus");
  // English has no further table to try, so the message names one language only.
  EXPECT_EQ(linesContaining(log, "\"Bogus\" missing in en-GB; showing the key"), 1u);
}

TEST_F(LocalizationTest, LanguageWithoutTableShowsEnglish) {
  ASSERT_TRUE(loc.changeLanguage("ar-EG"));
  EXPECT_EQ(loc.text("Exit"), "Exit");
  // A known culture without a table is still accepted and reported as the current language; only
  // its texts come from English.
  EXPECT_EQ(loc.language(), "ar-EG");
}

TEST_F(LocalizationTest, UnknownCultureChangesNothingAndIsLoggedOncePerCode) {
  int calls = 0;
  loc.addLanguageListener([&](std::string_view) { ++calls; });
  ASSERT_TRUE(loc.changeLanguage("es"));
  // The valid change to "es" was counted, so the count starts again before the refused ones.
  calls = 0;
  // "fr" comes twice to check the single log line. "ES" and "en-GB " with its trailing space show
  // that codes must match exactly, without folding case or trimming.
  for (const char* bad : {"fr", "fr", "", "ES", "zh-CN", "en-GB "}) {
    EXPECT_FALSE(loc.changeLanguage(bad)) << '"' << bad << '"';
    EXPECT_EQ(loc.language(), "es");
    EXPECT_EQ(loc.text("Play"), "Jugar");
  }
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(linesContaining(log, "unknown culture \"fr\""), 1u);
  EXPECT_EQ(linesContaining(log, "unknown culture \"ES\""), 1u);
  EXPECT_EQ(linesContaining(log, "unknown culture \"\""), 1u);
}

TEST_F(LocalizationTest, RoundTripThroughEveryCultureNotifiesOnlyRealChanges) {
  std::vector<std::string> heard;
  loc.addLanguageListener([&](std::string_view c) { heard.emplace_back(c); });

  std::vector<std::string> expected;
  for (std::string_view culture : kCultures) {
    ASSERT_TRUE(loc.changeLanguage(culture));
    // Asking for the current language succeeds but tells no listener, which is why each culture is
    // expected only once.
    ASSERT_TRUE(loc.changeLanguage(culture));  // screens re-apply the stored language on start
    EXPECT_EQ(loc.language(), culture);
    expected.emplace_back(culture);  // each step is a change: en-GB is not first in the list
  }
  ASSERT_TRUE(loc.changeLanguage("en-GB"));
  expected.emplace_back("en-GB");
  EXPECT_EQ(heard, expected);
  EXPECT_EQ(loc.text("Exit"), "Exit");
  ASSERT_TRUE(loc.changeLanguage("es"));
  EXPECT_EQ(loc.text("Exit"), "Salir");
}

TEST_F(LocalizationTest, ListenerMayRemoveItselfAndOthersWhileBeingCalled) {
  std::vector<std::string> heard;
  // Declared first because the first listener refers to it, though the id is filled in only
  // further down. Both ids are captured by reference and read when the listener runs, by which
  // time they are set.
  Localization::ListenerId second = 0;
  Localization::ListenerId first = loc.addLanguageListener([&](std::string_view c) {
    heard.push_back("first:" + std::string(c));
    loc.removeLanguageListener(first);
    loc.removeLanguageListener(second);
    // Added in the middle of a notification, so it must not hear "ja"; the next change is the
    // first it is told of.
    loc.addLanguageListener([&](std::string_view n) { heard.push_back("late:" + std::string(n)); });
  });
  second = loc.addLanguageListener([&](std::string_view) { heard.push_back("second"); });

  ASSERT_TRUE(loc.changeLanguage("ja"));
  // "second" was still waiting for its turn when it was removed, and must not be called any more.
  EXPECT_THAT(heard, ElementsAre("first:ja"));
  ASSERT_TRUE(loc.changeLanguage("ko"));
  EXPECT_THAT(heard, ElementsAre("first:ja", "late:ko"));
}

TEST_F(LocalizationTest, TextsByCultureListsEveryTableText) {
  const TextsByCulture texts = loc.textsByCulture();
  EXPECT_THAT(texts.at("ja"), ElementsAre("OK", "プレイ"));  // in key order: OK, Play
  EXPECT_EQ(texts.at("es").size(), 3u);
  // A culture without a table has no entry at all, not an empty one.
  EXPECT_EQ(texts.count("ko"), 0u);
}

TEST_F(LocalizationTest, TableForUnknownCultureIsRefused) {
  EXPECT_FALSE(loc.setTable("fr", {{"Play", "Jouer"}}));
  EXPECT_EQ(loc.table("fr"), nullptr);
  EXPECT_EQ(linesContaining(log, "\"fr\""), 1u);
}

TEST(StoredLanguage, MapsOneToSevenInCultureOrderAndNothingElse) {
  // 0 and 8 lie just outside the range. The extreme values would expose an index worked out as
  // `stored - 1` without a range check, since that overflows for INT32_MIN.
  const std::pair<int32_t, std::optional<std::string_view>> cases[] = {
      {1, "zh-CHT"}, {2, "zh-CHS"}, {3, "en-GB"}, {4, "ja"},           {5, "ko"},
      {6, "es"},     {7, "ar-EG"},  {0, {}},      {8, {}},              {-1, {}},
      {INT32_MIN, {}}, {INT32_MAX, {}}};
  for (const auto& [stored, culture] : cases)
    EXPECT_EQ(cultureForStoredLanguage(stored), culture) << stored;
}

// ---- Loading from files and living in a world ----

class LocalizationFilesTest : public testing::Test {
 protected:
  LocalizationFilesTest() {
    // The test's name is part of the path, so tests running at the same time do not share a
    // directory.
    dir = std::filesystem::temp_directory_path() /
          ("tw_loc_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an earlier run may have left behind if it ended before the destructor.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "lang");
    for (std::string_view culture : kCultures)
      write(std::string(culture), R"({"Play": "Play )" + std::string(culture) + R"(", "OK": "OK"})");
  }
  ~LocalizationFilesTest() override { std::filesystem::remove_all(dir); }
  void write(const std::string& culture, const std::string& json) {
    // Replaces an existing file, which lets a test spoil one language after the constructor wrote
    // them all. The temporary stream closes at the end of the statement, so the text is on disk
    // before anything loads it.
    std::ofstream(dir / "lang" / (culture + ".json")) << json;
  }
  std::filesystem::path dir;
};

TEST_F(LocalizationFilesTest, BadEntriesAndBadFilesAreReportedAndSkipped) {
  write("ko", R"({"Play": "플레이", "OK": 7})");
  write("ja", R"(["not", "an", "object"])");
  std::filesystem::remove(dir / "lang" / "es.json");

  Log log;
  Localization loc(log);
  const LoadReport report = loc.loadTables(dir / "lang");

  EXPECT_FALSE(report.ok());
  EXPECT_THAT(report.problems,
              testing::Contains(AllOf(HasSubstr("ko.json"), HasSubstr("\"OK\""))));
  EXPECT_THAT(report.problems, testing::Contains(HasSubstr("ja.json")));
  EXPECT_THAT(report.problems, testing::Contains(HasSubstr("es.json")));
  // One problem for the bad entry in "ko", one for the whole "ja" file and one for the missing
  // "es"; the good files add none.
  EXPECT_EQ(report.problems.size(), 3u);
  EXPECT_EQ(linesContaining(log, "ko.json"), 1u);  // the world log carries the same report

  // What survived is usable; what was skipped falls back to English.
  ASSERT_TRUE(loc.changeLanguage("ko"));
  EXPECT_EQ(loc.text("Play"), "플레이");
  EXPECT_EQ(loc.text("OK"), "OK");
  // A refused file leaves no table behind, so even "Play" comes from English below.
  EXPECT_EQ(loc.table("ja"), nullptr);
  ASSERT_TRUE(loc.changeLanguage("ja"));
  EXPECT_EQ(loc.text("Play"), "Play en-GB");
}

TEST_F(LocalizationFilesTest, OneInstancePerWorldAndComponentListenersEndWithTheirComponent) {
  struct Screen : Component {};
  World world(WorldConfig{.contentDir = dir});
  // The component type is registered before an object is given one.
  world.types().add<Screen>("Screen");

  Localization& loc = installLocalization(world);
  // Installing again returns the existing instance instead of adding a second.
  EXPECT_EQ(&installLocalization(world), &loc);
  EXPECT_EQ(world.service<Localization>(), &loc);
  EXPECT_EQ(world.system<Localization>(), &loc);
  EXPECT_THAT(world.log().pending(), IsEmpty());

  const size_t installed = loc.listenerCount();  // the kit's own (the UI's reading direction)
  Object& menu = world.createObject("Menu");
  Screen& screen = menu.addComponent<Screen>();
  int screenCalls = 0, appCalls = 0;
  // Passing `&screen` ties the listener to that component; the one after it has no owner and
  // stays.
  loc.addLanguageListener([&](std::string_view) { ++screenCalls; }, &screen);
  loc.addLanguageListener([&](std::string_view) { ++appCalls; });

  ASSERT_TRUE(loc.changeLanguage("es"));
  EXPECT_EQ(loc.text("Play"), "Play es");
  world.destroy(menu);
  // A frame passes after the destroy, so the test does not demand that the listener is gone at
  // once.
  world.runFrame(1.0 / 60);
  ASSERT_TRUE(loc.changeLanguage("ja"));
  EXPECT_EQ(screenCalls, 1);
  EXPECT_EQ(appCalls, 2);
  // The screen heard only "es". The listener without an owner heard both changes and is the one
  // left besides the kit's own.
  EXPECT_EQ(loc.listenerCount(), installed + 1);
}

}  // namespace
}  // namespace tw::loc
