// What counts in a level, readable without colour: the target panel names the counted colours
// in the player's language under their symbols (right to left in Arabic), the HUD shows the symbols beside the counter,
// and the player's setting hides every symbol (world, HUD, panel) in the next frame and brings
// them back the same way.
#include <vector>

#include "career_scene.h"
#include "runtime/ui/ui_rect.h"

namespace tw::game {
namespace {

using CheckpointLegendTest = CareerScene;

constexpr int kEnglish = 3, kSpanish = 6, kArabic = 7;

TEST_F(CheckpointLegendTest, TargetPanelNamesTheCountedColoursUnderTheirSymbols) {
  struct Case {
    int level, language;
    std::vector<std::string> names, pictures;
  } cases[] = {
      {16, kEnglish, {"Pink"}, {"symbol_cross"}},
      {29, kEnglish, {"Red", "Blue"}, {"symbol_triangle", "symbol_diamond"}},
      {3, kSpanish, {"Blanco", "Rojo", "Verde"}, {"symbol_circle", "symbol_triangle", "symbol_square"}},
      {24, kSpanish, {"Rojo", "Amarillo"}, {"symbol_triangle", "symbol_star"}},
      {29, kArabic, {"أحمر", "أزرق"}, {"symbol_triangle", "symbol_diamond"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", language " << c.language);
    setPref("Localize_Language", c.language);
    startLevel(c.level);
    for (std::size_t i = 0; i < 3; ++i) {
      const std::string entry = "/TargetCanvas/Panel/Colour" + std::to_string(i);
      const std::string icon = "/PlayAreaCanvas/CounterSymbols/Symbol" + std::to_string(i);
      ASSERT_EQ(shown(entry), i < c.names.size()) << entry;
      ASSERT_EQ(shown(icon), i < c.names.size()) << icon;
      if (i >= c.names.size()) continue;
      EXPECT_EQ(text(entry + "/Name"), c.names[i]);
      EXPECT_EQ(texture(entry + "/Symbol"), c.pictures[i]);
      EXPECT_EQ(texture(icon), c.pictures[i]);
    }
    // The first colour stands where the panel's language starts reading.
    if (c.names.size() >= 2) {
      auto x = [&](int i) {
        return at("/TargetCanvas/Panel/Colour" + std::to_string(i)).getComponent<UiRect>()->anchoredPosition().x;
      };
      EXPECT_EQ(x(0) > x(1), c.language == kArabic);
    }
  }
}

TEST_F(CheckpointLegendTest, TheSettingHidesEverySymbolAtOnceAndBringsThemBack) {
  auto symbolsShown = [&](bool expected) {
    int symbols = 0;
    for (const Object* o : at("/CheckPoints").descendants())
      if (o->name().starts_with("Symbol")) {
        ++symbols;
        EXPECT_EQ(o->activeSelf(), expected) << o->path();
      }
    EXPECT_GT(symbols, 100);  // every level's rings, the hidden groups' too
    EXPECT_EQ(shown("/PlayAreaCanvas/CounterSymbols"), expected);
    EXPECT_EQ(shown("/TargetCanvas/Panel/Colour0/Symbol"), expected);
    EXPECT_EQ(shown("/TargetCanvas/Panel/Colour1/Symbol"), expected);
    // The names stay: they do not depend on the symbols.
    EXPECT_EQ(text("/TargetCanvas/Panel/Colour1/Name"), "Blue");
  };
  // On by default, on the frozen target panel.
  startLevel(29);
  symbolsShown(true);
  // Off from the console, as the settings panel would: gone in the next frame, frozen or not.
  run("symbols off");
  frame();
  symbolsShown(false);
  run("expect symbols == false");
  // And back.
  run("symbols on");
  frame();
  symbolsShown(true);
  // A scene loaded with the setting off never shows them.
  run("symbols off");
  load();
  symbolsShown(false);
}

}  // namespace
}  // namespace tw::game
