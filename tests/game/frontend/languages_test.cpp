// The menu's language panel and every screen's texts, in all seven languages.
#include <array>
#include <cfloat>
#include <fstream>

#include <imgui.h>

#include "front_end_fixture.h"
#include "game/localization/language_handler.h"
#include "game/localization/screen_languages.h"
#include "game/localization/screen_text_keys.h"
#include "kits/localization/localization.h"
#include "runtime/text/font_set.h"
#include "runtime/ui/ui_rect.h"
#include "runtime/ui/ui_viewport.h"

namespace tw::game {
namespace {

using Languages = FrontEnd;

// The service is dereferenced unchecked, so the world must already hold a Localization.
// Expectations read its tables through this helper instead of repeating translations, so rewording
// a table entry breaks no test here.
loc::Localization& kit(World& w) { return *w.service<loc::Localization>(); }
// Returns the table's own text for a key. A missing table or key yields a marker such as "<missing
// Play>", which makes the comparison fail with the key named instead of dereferencing a null table
// or an end iterator.
std::string inTable(World& w, std::string_view culture, std::string_view key) {
  const loc::LanguageTable* t = kit(w).table(culture);
  // With no table the iterator is only value-initialised. It must not be compared or read, which
  // is why the next line tests t first.
  auto it = t ? t->find(key) : loc::LanguageTable::const_iterator{};
  return t && it != t->end() ? it->second : std::string("<missing ") + std::string(key) + ">";
}

// The two loads share one set of preferences. The first leaves 100 in "LanguageDefault", and with
// that mark in place the second load must keep the 5 written in between instead of going back to
// 3.
TEST_F(Languages, TheFirstStartChoosesEnglishOnceAndLaterStartsKeepTheChoice) {
  load("Splash");
  EXPECT_EQ(pref("Localize_Language"), 3);
  EXPECT_EQ(pref("LanguageDefault"), 100);
  EXPECT_EQ(text("/MainMenu/Play/Label"), inTable(world(), "en-GB", "Play"));
  EXPECT_FALSE(shown("/Languages"));
  setPref("Localize_Language", 5);
  load("Splash");
  EXPECT_EQ(pref("Localize_Language"), 5);
  EXPECT_EQ(text("/MainMenu/Play/Label"), inTable(world(), "ko", "Play"));
}

// Each button is found by its label; what it switches to is what the screen then shows.
TEST_F(Languages, EachButtonSwitchesToTheLanguageItIsLabelledInAtOnceAndOtherScreensAtTheirStart) {
  // The stored numbers do not follow the order of the buttons: Simplified Chinese is 2 and
  // Traditional Chinese is 1. They are what "Localize_Language" holds, so renumbering them would
  // change the meaning of a saved choice.
  const struct {
    const char* button;
    const char* label;
    const char* culture;
    int stored;
  } buttons[] = {
      {"ChineseS", "简体中文", "zh-CHS", 2}, {"ChineseT", "繁體中文", "zh-CHT", 1}, {"English", "English", "en-GB", 3},
      {"Japanese", "日本語", "ja", 4},      {"Korean", "한국어", "ko", 5},         {"Spanish", "Español", "es", 6},
      {"Arabic", "العربية", "ar-EG", 7},
  };
  // Each pass starts with the previous pass's language still stored. The label check therefore
  // also shows that a button keeps its own script whatever language is on: the second pass expects
  // 繁體中文 while zh-CHS is the current choice.
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.culture);
    load("Splash");
    const std::string path = std::string("/Languages/Panel/") + b.button;
    ASSERT_EQ(text(path + "/Label"), b.label);
    click("/MainMenu/Language");
    ASSERT_TRUE(shown("/Languages"));
    click(path);
    EXPECT_FALSE(shown("/Languages"));
    EXPECT_EQ(pref("Localize_Language"), b.stored);
    EXPECT_EQ(kit(world()).language(), b.culture);
    // The menu at once: its own texts, the panel's language names, the extra labels.
    EXPECT_EQ(text("/MainMenu/Play/Label"), inTable(world(), b.culture, "Play"));
    EXPECT_EQ(text("/ExitC/Panel/ExitText"), inTable(world(), b.culture, "ExitText"));
    // Unlike Label, which stays 한국어, InLanguage names Korean in the chosen language, so the
    // Spanish pass expects the "Korean" entry of the es table.
    EXPECT_EQ(text("/Languages/Panel/Korean/InLanguage"), inTable(world(), b.culture, "Korean"));
    EXPECT_EQ(text("/MainMenu/Settings/Label"), inTable(world(), b.culture, "Settings"));
    // The other screens when they next start.
    load("ChooseTank");
    EXPECT_EQ(text("/UI/ChooseTruck"), inTable(world(), b.culture, "CHOOSETRUCK"));
    load("ChooseMode");
    EXPECT_EQ(text("/UI/Career/Label"), inTable(world(), b.culture, "CareerMode"));
    setPref("CareerMode", 0);
    load("Loading");
    EXPECT_EQ(text("/UI/Loadingtext"), inTable(world(), b.culture, "Loading"));
    setPref("ParkingPlace", 1);
    load("CareerMode");
    EXPECT_EQ(text("/Pause/Panel/Title"), inTable(world(), b.culture, "PAUSE"));
    EXPECT_EQ(text("/TargetCanvas/Panel/OK/Label"), inTable(world(), b.culture, "OK"));
  }
}

// Covers a number that none of the seven buttons stores. The kit must stay on the last valid
// language, and the texts must still be written again from that language's table.
TEST_F(Languages, AStoredValueOutsideTheTableKeepsTheKitsLanguageButStillSetsTheTexts) {
  // Marks the first start as done. Otherwise loading Splash would choose English and overwrite the
  // 4 stored on the next line.
  setPref("LanguageDefault", 100);
  setPref("Localize_Language", 4);
  load("Splash");
  ASSERT_EQ(kit(world()).language(), "ja");
  // Without this the label would still hold the Japanese text from the load, and the last check
  // would pass even if ChangeLanguage wrote nothing.
  component<UiText>("/MainMenu/Play/Label").setText("stale");
  setPref("Localize_Language", 9);
  run("call /Menu LanguageHandler.ChangeLanguage");
  EXPECT_EQ(kit(world()).language(), "ja");
  EXPECT_EQ(text("/MainMenu/Play/Label"), inTable(world(), "ja", "Play"));
}

// The panels of a run that goes wrong, read as the player sees them in Spanish: free roam's
// (every text its language component owns), the career's times-up and fallen-into-water panels,
// and the ad manager's try-again panel, which lives across scenes.
TEST_F(Languages, BothModesAndTheirPanelsShowTheChosenLanguage) {
  // Must name the same language as the 6 stored below, because the expected texts are looked up by
  // culture while the game goes by the number.
  const char* culture = "es";
  setPref("LanguageDefault", 100);
  setPref("Localize_Language", 6);
  load("Splash");
  const struct {
    const char* scene;
    const char* path;
    const char* key;
  } texts[] = {
      {"Main", "/LowFuelAlert/Panel/Title", "NoFuelText"},
      {"Main", "/LowFuelAlert/Panel/Continue", "ClicktoContinue"},
      {"Main", "/LowFuelAlert/Panel/Double", "DoubleFuel"},
      {"Main", "/LowFuelAlert/Panel/MenuButton/Label", "Home"},
      {"Main", "/FuelCanvas/RefuelButton/Label", "Refuel"},
      {"Main", "/FuelCanvas/DoubleFuelButton/Label", "2XFuel"},
      {"Main", "/FuelCanvas/FuelPanel/TimeText", "TIME"},
      {"Main", "/NoInternetAlert/Panel/Title", "NOINTERNET"},
      {"Main", "/NoInternetAlert/Panel/NoInternetOk/Label", "OK"},
      {"Main", "/Pause/Panel/Title", "PAUSE"},
      {"Main", "/Pause/Panel/ResumeButton/Label", "RESUME"},
      {"Main", "/Pause/Panel/RestartButton/Label", "Restart"},
      {"Main", "/Pause/Panel/HomeButton/Label", "Home"},
      {"Main", "/Pause/Panel/MoreGamesButton/Label", "MOREGAME"},
      {"Main", "/Pause/Panel/RateButton/Label", "RateUs"},
      {"Main", "/Pause/Panel/HelpUs", "HelpUs"},
      {"Main", "/Repairalert/Panel/Message", "RepairAlert"},
      {"Main", "/Repairalert/Panel/RepairOkButton/Label", "OK"},
      {"Main", "/HUD/GameOverPanel/Title", "GameOver"},
      {"Main", "/HUD/GameOverPanel/RestartButton/Label", "Restart"},
      {"Main", "/HUD/GameOverPanel/HomeButton/Label", "Home"},
      {"Main", "/HUD/GameOverPanel/MoreGamesButton/Label", "MOREGAME"},
      {"Main", "/Setting/Panel/Title", "HudSettings"},
      {"Main", "/Setting/Panel/TcButton/Caption", "HudTraction"},
      {"Main", "/Gearing/Panel/Title", "HudGears"},
      {"Main", "/Gearing/Panel/RearButton/Caption", "HudDriveTrain"},
      {"Main", "/Gearing/Panel/AutoButton/Caption", "HudDriveMode"},
      {"Main", "/Add/TryAgain/Panel/Message", "TryAgain"},
      {"Main", "/Add/TryAgain/Panel/OK/Label", "OK"},
      {"CareerMode", "/TimesUpCanvas/Panel/Title", "TIMESUP"},
      {"CareerMode", "/TimesUpCanvas/Panel/RestartButton/Label", "Restart"},
      {"CareerMode", "/TimesUpCanvas/Panel/HomeButton/Label", "Home"},
      {"CareerMode", "/TimesUpCanvas/Panel/CancelButton/Label", "Menu"},
      {"CareerMode", "/TimesUpCanvas/Panel/LevelsButton/Label", "CHOOSELEVEL"},
      {"CareerMode", "/TimesUpCanvas/Panel/MoreGamesButton/Label", "MOREGAME"},
      {"CareerMode", "/HUD/GameOverPanel/Title", "GameOver"},
      {"CareerMode", "/HUD/GameOverPanel/RestartButton/Label", "Restart"},
      {"CareerMode", "/HUD/GameOverPanel/HomeButton/Label", "Home"},
      {"CareerMode", "/HUD/GameOverPanel/MoreGamesButton/Label", "MOREGAME"},
      {"CareerMode", "/Repairalert/Panel/Message", "RepairAlert"},
      {"CareerMode", "/Add/TryAgain/Panel/Message", "TryAgain"},
      {"CareerMode", "/LevelCompleted/Panel/Title", "LevelComplete"},
      {"CareerMode", "/Setting/Panel/Title", "HudSettings"},
      {"CareerMode", "/Gearing/Panel/RearButton/Caption", "HudDriveTrain"},
      {"CareerMode", "/LevelCompleted/Panel/YourScore", "YOURSCORE"},
      {"CareerMode", "/LevelCompleted/Panel/StarLabel", "STAR"},
      {"CareerMode", "/LevelCompleted/Panel/CoinLabel", "COLLECTEDCOIN"},
      {"CareerMode", "/LevelCompleted/Panel/TotalLabel", "TOTAL"},
      {"CareerMode", "/LevelCompleted/Panel/LevelsButton/Label", "CHOOSELEVEL"},
      {"CareerMode", "/PlayAreaCanvas/TimerPanel/TimeText", "TIME"},
      {"CareerMode", "/PlayAreaCanvas/CounterPanel/CheckPointsText", "CHECKPOINTS"},
  };
  setPref("ParkingPlace", 1);
  for (const char* scene : {"Main", "CareerMode"}) {
    // The comparison becomes 1 for the career and 0 for free roam, and is stored before the load
    // so that the scene starts in its matching mode.
    setPref("CareerMode", std::string_view(scene) == "CareerMode");
    load(scene);
    for (const auto& t : texts) {
      // Paths are looked up only in the scene they belong to. Several, such as the pause title,
      // are listed for just one mode although both scenes may have a panel of that name.
      if (std::string_view(t.scene) != scene) continue;
      EXPECT_EQ(text(t.path), inTable(world(), culture, t.key)) << t.path;
    }
    // Each mode's language component has an element for every field.
    if (std::string_view(scene) == "Main") {
      const FreeModeLanguage* free = world().findComponent<FreeModeLanguage>();
      ASSERT_NE(free, nullptr);
      // kTexts pairs a field's name with a pointer to that member, so this walks all the listed
      // fields and catches an unassigned one even when the path table above has no row for it.
      for (const auto& f : FreeModeLanguage::kTexts) EXPECT_NE((free->*f.member).get(), nullptr) << f.field;
    } else {
      const CareerModeLanguage* career = world().findComponent<CareerModeLanguage>();
      ASSERT_NE(career, nullptr);
      for (const auto& f : CareerModeLanguage::kTexts) EXPECT_NE((career->*f.member).get(), nullptr) << f.field;
    }
  }
}

// Every key a screen asks for: the fixed tables, the level sentences and the scene's extra keys.
std::vector<std::string> everyKey(World& w) {
  // Gathering the keys loads three scenes one after another and leaves the world in the last, so a
  // caller must not hold on to objects found before the call.
  std::vector<std::string> keys;
  // Generic because the tables belong to different classes; an entry needs only a key member.
  // Duplicates are kept, as a repeated key is merely looked up twice.
  auto add = [&](const auto& table) {
    for (const auto& f : table) keys.emplace_back(f.key);
  };
  add(LanguageHandler::kTexts);
  add(ChooseTruckLanguage::kTexts);
  add(ModeLanguage::kTexts);
  add(LodindLanguages::kTexts);
  add(CareerModeLanguage::kTexts);
  add(FreeModeLanguage::kTexts);
  for (int i = 1; i <= 30; ++i) keys.push_back("Level" + std::to_string(i));
  // EXPECT is used because ASSERT returns without a value and would not compile in a function that
  // returns a vector. The keys are copied out before the next scene is loaded.
  for (const char* s : {"Splash", "ChooseMode", "CareerMode"}) {
    EXPECT_TRUE(w.loadSceneNow(s).ok());
    for (ScreenTextKeys* k : w.findComponents<ScreenTextKeys>()) keys.insert(keys.end(), k->keys.begin(), k->keys.end());
  }
  // These keys come from neither a kTexts table nor a ScreenTextKeys component, so the list is
  // kept by hand: a new one goes unchecked until it is added here.
  for (const char* k : {"On", "Off", "SettingFullscreen", "SettingWindowed", "SettingPressKey"}) keys.emplace_back(k);
  // Each action name gets a prefix, so "gas" is checked as "Key_gas".
  for (const char* a : {"gas", "brake", "left", "right", "handbrake", "stick_up", "stick_down", "stick_left",
                        "stick_right", "plane", "reset", "camera", "fire", "missiles"})
    keys.push_back(std::string("Key_") + a);
  return keys;
}

TEST_F(Languages, EveryKeyOfEveryScreenIsInAllSevenTables) {
  // Collected once, before the loop, since the call changes scenes and the keys are the same for
  // all cultures.
  const std::vector<std::string> keys = everyKey(world());
  for (std::string_view culture : loc::kCultures) {
    const loc::LanguageTable* t = kit(world()).table(culture);
    ASSERT_NE(t, nullptr) << culture;
    for (const std::string& k : keys) {
      auto it = t->find(k);
      // An entry that exists but is empty counts as lacking too. The end test comes first so that
      // the iterator is read only when it points at an entry.
      EXPECT_TRUE(it != t->end() && !it->second.empty()) << culture << " lacks " << k;
    }
  }
}

// No text runs past its element in any language, on a wide and a square-ish screen.
TEST_F(Languages, NoTextOverflowsItsElementAtSixteenByNineOrFourByThree) {
  // The atlas owns the ImFont objects that the font set hands out, so it is declared first and
  // destroyed last.
  ImFontAtlas atlas;
  text::FontSet fonts;
  const text::FontSetBuildResult built = fonts.build(atlas, 40.0f, kit(world()).textsByCulture());
  ASSERT_TRUE(built.ok()) << built.error;
  UiViewport* viewport = world().service<UiViewport>();
  ASSERT_NE(viewport, nullptr);
  const Vec2 screens[] = {{1280, 720}, {1024, 768}};
  // The range matches the stored numbers of the language buttons, 1 to 7. With six scenes and two
  // screen sizes, the texts are measured in 84 passes.
  for (int stored = 1; stored <= 7; ++stored) {
    setPref("LanguageDefault", 100);
    setPref("Localize_Language", stored);
    for (const char* scene : {"Splash", "ChooseTank", "ChooseMode", "Loading", "CareerMode", "Main"}) {
      setPref("CareerMode", 0);
      setPref("ParkingPlace", 1);
      load(scene);
      // Panels that open later are measured too.
      for (const char* panel : {"/Languages", "/Control", "/RateAlert", "/ExitC", "/Settings", "/Setting", "/Gearing",
                                "/Pause", "/TimesUpCanvas", "/LevelCompleted", "/ChooseLevelCanvas", "/Repairalert",
                                "/HUD/GameOverPanel", "/LowFuelAlert", "/NoInternetAlert", "/Add/TryAgain"})
        if (Object* p = world().findPath(panel)) p->setActive(true);
      frames(1);  // their start-up fills them
      for (Vec2 screen : screens) {
        viewport->size = screen;
        for (UiText* t : world().findComponents<UiText>()) {
          // The shaped line is what gets measured, not the raw text: Arabic letters change form
          // when joined, and their widths change with it. The raw text appears only in the failure
          // message.
          const text::ShapedLine& line = t->shaped();
          if (line.utf8.empty()) continue;
          const UiRect* rect = t->object().getComponent<UiRect>();
          if (!rect) continue;
          // A text with a language of its own is measured in that language's font; the others
          // follow the kit's current language.
          const std::string culture = t->language.empty() ? kit(world()).language() : t->language;
          ImFont* font = fonts.forLanguage(culture);
          // Three factors give the pixel size. A font size of 30 on a rect scaled by 0.8, in a
          // font with factor 1, is measured at 24 pixels.
          const float px = t->fontSize * rect->scale(screen) * fonts.scaleFor(culture);
          // An unlimited maximum width and a wrap width of 0 keep the text on one line, so x is
          // its full length.
          const float width = font->CalcTextSizeA(px, FLT_MAX, 0.0f, line.utf8.c_str()).x;
          const float room = rect->screenRect(screen).size().x;
          // One pixel of slack absorbs rounding: 200.6 pixels pass in a room of 200, and 201.5 do
          // not. Only the width is compared, not the height.
          EXPECT_LE(width, room + 1.0f) << culture << " " << screen.x << "x" << screen.y << " "
                                         << t->object().path() << ": \"" << t->text() << "\"";
        }
      }
      // Puts the wide size back, so the next scene does not load and run its first frame at 1024
      // by 768.
      viewport->size = {1280, 720};
    }
  }
}

}  // namespace
}  // namespace tw::game
