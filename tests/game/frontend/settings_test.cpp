// The settings panel, the settings file and the player's keys.
#include <filesystem>
#include <fstream>

#include "front_end_fixture.h"
#include "game/frontend/settings_apply.h"
#include "runtime/input/input_system.h"
#include "runtime/prefs/user_settings.h"
#include "runtime/ui/ui_rect.h"
#include "tests/runtime/core/result_matchers.h"

namespace tw::game {
namespace {

using Settings = FrontEnd;

prefs::SettingsService& service(World& w) { return *w.service<prefs::SettingsService>(); }

TEST_F(Settings, EachRowStepsItsValueShowsItAndSavesIt) {
  load("Splash");
  click("/MainMenu/Settings");
  ASSERT_TRUE(shown("/Settings"));
  const std::string p = "/Settings/Panel/";
  click(p + "ResolutionNext");
  EXPECT_EQ(service(world()).get().width, 1366);
  EXPECT_EQ(text(p + "ResolutionValue"), "1366 x 768");
  click(p + "ResolutionPrev");
  click(p + "ResolutionPrev");
  EXPECT_EQ(text(p + "ResolutionValue"), "1024 x 576");
  click(p + "MusicPrev");
  click(p + "MusicPrev");
  click(p + "MusicPrev");
  EXPECT_EQ(text(p + "MusicValue"), "70%");
  EXPECT_FLOAT_EQ(service(world()).get().musicVolume, 0.7f);
  // The menu music follows at once: its scene volume scaled by the player's.
  BGSound* sound = findSoundManager(world());
  ASSERT_TRUE(sound && sound->BackGroundSound.get());
  EXPECT_NEAR(sound->BackGroundSound.get()->volume, 0.6f * 0.7f, 1e-5);
  click(p + "FrameCapNext");
  EXPECT_EQ(service(world()).get().frameCap, 30);
  click(p + "InvertPitchNext");
  EXPECT_TRUE(world().service<InputState>()->invertStickPitch);
  // The language row switches the menu behind the panel too.
  click(p + "LanguageNext");
  EXPECT_EQ(pref("Localize_Language"), 6);
  EXPECT_EQ(text(p + "LanguageValue"), "Español");
  EXPECT_EQ(component<UiText>(p + "LanguageValue").language, "es");
  click(p + "Close");
  EXPECT_FALSE(shown("/Settings"));
}

// The language row's arrows walk the languages in the order the language panel lists them,
// both ways round.
TEST_F(Settings, TheLanguageArrowsStepInTheLanguagePanelsOrder) {
  load("Splash");
  // The panel's order: its buttons from the top left, row by row, each storing its language.
  std::vector<int> panel;
  for (const char* button : {"English", "Spanish", "ChineseS", "ChineseT", "Japanese", "Korean", "Arabic"}) {
    click("/MainMenu/Language");
    click(std::string("/Languages/Panel/") + button);
    panel.push_back(pref("Localize_Language"));
  }
  EXPECT_EQ(panel, (std::vector<int>{3, 6, 2, 1, 4, 5, 7}));
  click("/MainMenu/Language");
  click("/Languages/Panel/English");
  click("/MainMenu/Settings");
  std::vector<int> forward, back;
  for (std::size_t i = 0; i < panel.size(); ++i) {
    forward.push_back(pref("Localize_Language"));
    click("/Settings/Panel/LanguageNext");
  }
  EXPECT_EQ(pref("Localize_Language"), 3);  // round to English again
  for (std::size_t i = 0; i < panel.size(); ++i) {
    click("/Settings/Panel/LanguagePrev");
    back.insert(back.begin(), pref("Localize_Language"));
  }
  EXPECT_EQ(forward, panel);
  EXPECT_EQ(back, panel);
}

TEST_F(Settings, AKeyIsRemappedByPressingItAndTakenFromTheActionThatHadIt) {
  load("Splash");
  click("/MainMenu/Settings");
  click("/Settings/Panel/Key_gas");  // waits for the next key
  key("f");                           // f was the gun's key
  EXPECT_EQ(service(world()).get().keys.at("gas"), "f");
  const InputBindings& b = world().system<InputSystem>()->bindings();
  EXPECT_EQ(keyFor(b, "gas"), "f");
  EXPECT_EQ(b.find("w"), nullptr);  // the old gas keys are let go
  EXPECT_NE(keyFor(b, "fire"), "f");
  EXPECT_EQ(text("/Settings/Panel/Key_gas/Label"), "Gas: f");
}

TEST(SettingsFile, BadEntriesTakeTheirDefaultsAndAreNamedAndGoodOnesRoundTrip) {
  const prefs::SettingsLoad bad = prefs::parseSettings(
      R"({"width": 99999, "frameCap": 144, "musicVolume": 3, "vsync": "yes", "keys": {"gas": 5}, "height": 900})",
      "settings.json");
  EXPECT_EQ(bad.settings.width, 1280);
  EXPECT_EQ(bad.settings.height, 900);
  EXPECT_EQ(bad.settings.frameCap, 60);
  EXPECT_FLOAT_EQ(bad.settings.musicVolume, 1.0f);
  EXPECT_TRUE(bad.settings.vsync);
  EXPECT_TRUE(bad.settings.keys.empty());
  EXPECT_EQ(bad.problems.size(), 5u);
  for (const std::string& p : bad.problems) EXPECT_EQ(p.rfind("settings.json: ", 0), 0u) << p;
  EXPECT_EQ(prefs::parseSettings("[1, 2", "s").problems.size(), 1u);

  prefs::UserSettings s;
  s.fullscreen = true;
  s.width = 1600;
  s.height = 900;
  s.windowX = 12;
  s.windowY = -40;
  s.frameCap = 30;
  s.effectsVolume = 0.3f;
  s.keys["gas"] = "up";
  EXPECT_EQ(prefs::parseSettings(prefs::settingsToJson(s), "s").settings, s);
}

TEST(SettingsFile, IsKeptAcrossRunsBesideThePreferences) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "treadwing_settings_test";
  std::filesystem::remove_all(dir);
  app::RunOptions o;
  o.headless = true;
  o.scene = "";
  o.dataDir = dir;
  {
    app::GameApp first(o);
    prefs::UserSettings s = first.settings().get();
    s.effectsVolume = 0.4f;
    s.keys["fire"] = "g";
    EXPECT_THAT(first.settings().set(s), Succeeded());
  }
  EXPECT_TRUE(std::filesystem::exists(dir / "settings.json"));
  app::GameApp second(o);
  EXPECT_FLOAT_EQ(second.settings().get().effectsVolume, 0.4f);
  EXPECT_EQ(keyFor(second.world().system<InputSystem>()->bindings(), "fire"), "g");
  std::filesystem::remove_all(dir);
}

// A damaged file is named at start, the run goes on with the defaults, and the file is still
// there as the player left it when the run ends.
TEST(SettingsFile, ADamagedFileIsNamedAtStartAndLeftAsItWas) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "treadwing_damaged_settings_test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string damaged = "{\"width\": 1600,, \"keys\": {\"gas\": \"up\"}}";
  std::ofstream(dir / "settings.json") << damaged;
  app::RunOptions o;
  o.headless = true;
  o.scene = "";
  o.dataDir = dir;
  {
    app::GameApp run(o);
    std::string log;
    for (const std::string& l : run.world().log().drain()) log += l + "\n";
    EXPECT_NE(log.find((dir / "settings.json").string() + ":1:16: not valid JSON"), std::string::npos) << log;
    EXPECT_NE(log.find("stays as it is until a setting is changed"), std::string::npos) << log;
    EXPECT_EQ(run.settings().get().width, 1280);
  }
  std::ifstream in(dir / "settings.json");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged);
  std::filesystem::remove_all(dir);
}

// Where no window follows the display mode, resolution and VSync (the browser's canvas), their
// rows are left out and the others close up around the panel's middle; elsewhere all nine stay.
TEST_F(Settings, RowsNoWindowFollowsAreLeftOutAndTheRestCloseUp) {
  const std::string p = "/Settings/Panel/";
  for (const bool follows : {true, false}) {
    SCOPED_TRACE(follows ? "a window follows" : "no window follows");
    service(world()).setWindowFollows(follows);
    load("Splash");
    click("/MainMenu/Settings");
    ASSERT_TRUE(shown("/Settings"));
    for (const char* row : {"DisplayMode", "Resolution", "VSync"})
      for (const char* part : {"Name", "Prev", "Value", "Next"})
        EXPECT_EQ(shown(p + row + part), follows) << row << part;
    // Rows 50 apart: nine from 200 down to -200, or six from 125 down to -125.
    const std::pair<const char*, float> rows[] = {{"FrameCap", follows ? 100.0f : 125.0f},
                                                  {"Music", follows ? 0.0f : 75.0f},
                                                  {"Language", follows ? -100.0f : -25.0f},
                                                  {"Symbols", follows ? -200.0f : -125.0f}};
    for (const auto& [row, y] : rows)
      for (const char* part : {"Name", "Prev", "Value", "Next"}) {
        EXPECT_TRUE(shown(p + row + part)) << row << part;
        EXPECT_FLOAT_EQ(component<UiRect>(p + row + part).anchoredPosition().y, y) << row << part;
      }
    click(p + "MusicPrev");
    EXPECT_EQ(text(p + "MusicValue"), "90%");
    click(p + "MusicNext");
  }
}

}  // namespace
}  // namespace tw::game
