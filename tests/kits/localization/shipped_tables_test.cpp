// The tables the game ships in content/lang: complete, consistent and free of blanks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "kits/localization/localization.h"
#include "runtime/core/log.h"

namespace tw::loc {
namespace {

// Every key a screen asks for, spelled exactly as the screens pass it.
const std::set<std::string> kScreenKeys = {
    // main menu, its language and controller panels, the rate and exit prompts, the ad try-again panel
    "Arabic", "Chinese-S", "Chinese-T", "ChooseController", "ChooseLanguage", "English",
    "Japanese", "Korean", "Later", "Now", "Play", "PlsRateText", "Spanish", "CLOSE", "SOUND",
    "Exit", "Controller", "ExitText", "MoreGame", "Yes", "No", "Languages", "OK", "TryAgain",
    // tank choice, mode choice, loading
    "Back", "NEXT", "CHOOSETRUCK", "FreeMode", "CareerMode", "CHOOSEMODE", "Loading",
    // career HUD, pause, results, times-up, repair and game-over panels, level select
    "PAUSE", "RESUME", "Home", "Restart", "MOREGAME", "CHOOSELEVEL", "YOURSCORE", "Level",
    "TIMESUP", "LevelComplete", "STAR", "COLLECTEDCOIN", "TOTAL", "TIME", "RepairAlert", "CHECKPOINTS", "GameOver",
    "Menu",
    // free mode: fuel and rating panels
    "NoFuelText", "RateUs", "Refuel", "2XFuel", "HelpUs", "ClicktoContinue", "DoubleFuel",
    "NOINTERNET",
    // the menu's settings panel and the steering choices' names
    "Settings", "SteeringWheel", "Buttons", "Tilt", "SettingDisplay", "SettingResolution", "SettingFrameCap",
    "SettingVSync", "SettingMusic", "SettingEffects", "SettingLanguage", "SettingInvertPitch", "SettingSymbols",
    "SettingKeys", "SettingFullscreen", "SettingWindowed", "On", "Off", "SettingPressKey", "Key_gas", "Key_brake",
    "Key_left", "Key_right", "Key_handbrake", "Key_stick_up", "Key_stick_down", "Key_stick_left", "Key_stick_right",
    "Key_plane", "Key_reset", "Key_camera", "Key_fire", "Key_missiles",
    // driving HUD gauges and the world's edge
    "HudSpeedUnit", "HudMetres", "HudAltitude", "HudTakeOff", "HudBackOnRoad",
    // the driving HUD's button labels and the reason on the run-failed panel
    "HudGas", "HudBrake", "HudHandbrake", "HudFire", "HudMissile", "HudView", "HudReset", "FellInWater",
    // the in-level driving-aid and gear panels
    "HudSettings", "HudAbs", "HudTraction", "HudGears", "HudDriveTrain", "HudDriveMode",
    // the ad overlay's caption and countdown
    "AdLabel", "AdRewardedLabel", "AdCloseIn", "AdCloseNow", "AdRewardIn", "AdRewardEarned",
    // the target panel's counted colours
    "TargetColours", "ColourWhite", "ColourRed", "ColourGreen", "ColourYellow", "ColourBlue", "ColourPink",
    // the notice that progress cannot be saved
    "ProgressNotSaved",
};

// Checkpoints each career level asks for; its target sentence must state the number.
constexpr int kLevelTargets[30] = {5,  7,  9,  12, 15, 5,  7,  9,  12, 5,  5,  5,  7,  7,  10,
                                   9,  8,  15, 15, 20, 25, 30, 30, 30, 40, 35, 35, 50, 35, 40};

std::set<std::string> keysOf(const LanguageTable& table) {
  std::set<std::string> keys;
  for (const auto& [key, text] : table) keys.insert(key);
  return keys;
}

// Seven small files: loading them afresh for each test keeps the tests independent.
class ShippedTables : public testing::Test {
 protected:
  ShippedTables()
      : loc(log), report(loc.loadTables(std::filesystem::path(TW_CONTENT_DIR) / "lang")) {}
  Log log;
  Localization loc;
  LoadReport report;
};

TEST_F(ShippedTables, EveryTableLoadsWithoutProblems) {
  EXPECT_THAT(report.problems, testing::IsEmpty());
  for (std::string_view culture : kCultures) EXPECT_NE(loc.table(culture), nullptr) << culture;
}

TEST_F(ShippedTables, EnglishHoldsExactlyTheScreenKeysAndTheLevelSentences) {
  std::set<std::string> expected = kScreenKeys;
  for (int level = 1; level <= 30; ++level) expected.insert("Level" + std::to_string(level));
  ASSERT_NE(loc.table(kFallbackCulture), nullptr);
  EXPECT_EQ(keysOf(*loc.table(kFallbackCulture)), expected);
}

TEST_F(ShippedTables, EveryLanguageHasTheEnglishKeysAndNoOthers) {
  ASSERT_NE(loc.table(kFallbackCulture), nullptr);
  const std::set<std::string> english = keysOf(*loc.table(kFallbackCulture));
  for (std::string_view culture : kCultures) {
    const LanguageTable* table = loc.table(culture);
    ASSERT_NE(table, nullptr) << culture;
    EXPECT_EQ(keysOf(*table), english) << culture;
    for (const auto& [key, text] : *table) {
      EXPECT_FALSE(text.empty()) << culture << " " << key;
      EXPECT_EQ(text.find_first_not_of(" \t\n"), 0u) << culture << " " << key << " starts blank";
    }
  }
}

TEST_F(ShippedTables, LevelSentencesStateTheLevelsCheckpointCount) {
  for (std::string_view culture : kCultures) {
    const LanguageTable* table = loc.table(culture);
    ASSERT_NE(table, nullptr);
    for (int level = 1; level <= 30; ++level) {
      const std::string& sentence = table->at("Level" + std::to_string(level));
      const std::string count = std::to_string(kLevelTargets[level - 1]);
      // The count must stand as a whole number, not inside a longer one ("5" in "15").
      const size_t at = sentence.find(count);
      ASSERT_NE(at, std::string::npos) << culture << " Level" << level << ": " << sentence;
      const auto digitAt = [&](size_t i) {
        return i < sentence.size() && sentence[i] >= '0' && sentence[i] <= '9';
      };
      EXPECT_FALSE(at > 0 && digitAt(at - 1)) << culture << " Level" << level << ": " << sentence;
      EXPECT_FALSE(digitAt(at + count.size())) << culture << " Level" << level << ": " << sentence;
    }
  }
}

TEST_F(ShippedTables, AdCountdownsHoldThePlaceOfTheirCount) {
  for (std::string_view culture : kCultures) {
    const LanguageTable* table = loc.table(culture);
    ASSERT_NE(table, nullptr);
    for (const char* key : {"AdCloseIn", "AdRewardIn"})
      EXPECT_NE(table->at(key).find("{n}"), std::string::npos) << culture << " " << key;
  }
}

TEST_F(ShippedTables, TranslatedTablesAreNotCopiesOfEnglish) {
  // A table pasted from English would pass every key check; the sentences must differ.
  for (std::string_view culture : kCultures) ASSERT_NE(loc.table(culture), nullptr) << culture;
  const LanguageTable& english = *loc.table(kFallbackCulture);
  for (std::string_view culture : kCultures) {
    if (culture == kFallbackCulture) continue;
    const LanguageTable& table = *loc.table(culture);
    for (int level = 1; level <= 30; ++level) {
      const std::string key = "Level" + std::to_string(level);
      EXPECT_NE(table.at(key), english.at(key)) << culture << " " << key;
    }
  }
}

TEST_F(ShippedTables, SwitchingLanguagesShowsEachTablesText) {
  for (std::string_view culture : kCultures) {
    ASSERT_TRUE(loc.changeLanguage(culture));
    EXPECT_EQ(loc.text("Level16"), loc.table(culture)->at("Level16")) << culture;
  }
  ASSERT_TRUE(loc.changeLanguage("en-GB"));
  EXPECT_EQ(loc.text("Level16"), "Collect 9 pink checkpoints");
  EXPECT_EQ(loc.text("Level1"), "Collect 5 checkpoints");
  EXPECT_THAT(log.pending(), testing::IsEmpty());
}

}  // namespace
}  // namespace tw::loc
