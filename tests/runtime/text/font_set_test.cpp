/*
 * Builds fonts for several cultures into an ImGui atlas and checks which glyphs, faces, scales and
 * errors come out. FontSet::build takes the atlas, a pixel size and the texts per culture; after
 * it, forLanguage hands out the font for a culture. Each build gets a fresh atlas and FontSet, so
 * no glyphs carry over between cases. Two kinds of failure are kept apart: a missing file adds an
 * entry to problems and the result stays ok(), while bad values or a damaged file make ok() false
 * and fill error.
 */
#include "runtime/text/font_set.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string_view>
#include <set>

#include "runtime/text/shape_for_display.h"
#include "runtime/text/utf8.h"

namespace tw::text {
namespace {

using testing::AllOf;
using testing::HasSubstr;

constexpr float kPixelSize = 18.0f;

// One menu line per language, as the text tables would hold them.
const TextsByCulture kTexts = {
    {"zh-CHT", {"開始遊戲"}}, {"zh-CHS", {"开始游戏"}},          {"en-GB", {"Start game"}},
    {"ja", {"ゲーム開始"}},   {"ko", {"게임 시작"}},             {"es", {"¿Empezar partida?"}},
    {"ar-EG", {"ابدأ اللعبة"}},
};

// Shaped text is in drawing order, so the front is the leftmost glyph: for Arabic, the joined form
// of the phrase's last letter. The text must not be empty, because front() is called on the
// result.
ImWchar firstDrawnGlyph(std::string_view logical) {
  return static_cast<ImWchar>(decodeUtf8(shapeForDisplay(logical).utf8).front());
}

TEST(FontSet, BuildsOneSmallAtlasWithEachLanguagesGlyphs) {
  ImFontAtlas atlas;
  FontSet fonts;
  const FontSetBuildResult result = fonts.build(atlas, kPixelSize, kTexts);
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_TRUE(result.problems.empty()) << result.problems.front();
  EXPECT_LE(result.atlasWidth, 1024);
  EXPECT_LE(result.atlasHeight, 1024);

  struct Expected {
    const char* culture;
    ImWchar glyph;
  };
  const Expected expected[] = {
      {"zh-CHT", 0x904A},  // 遊
      {"zh-CHS", 0x6E38},  // 游
      {"en-GB", 'S'},
      {"ja", 0x30B2},  // ゲ
      {"ko", 0xAC8C},  // 게
      {"es", 0x00BF},  // ¿
      {"ar-EG", firstDrawnGlyph("ابدأ اللعبة")},
      {"ar-EG", 'A'},  // Arabic font lacks Latin letters: merged in from the Latin font
  };
  for (const auto& [culture, glyph] : expected) {
    SCOPED_TRACE(culture);
    const ImFont* font = fonts.forLanguage(culture);
    ASSERT_NE(font, nullptr);
    // FindGlyph would hand back the fallback glyph for an absent one and hide the gap.
    EXPECT_NE(font->FindGlyphNoFallback(glyph), nullptr) << "U+" << std::hex << glyph;
    // No line of kTexts has a digit, so 0 and 9 are found only if the build adds characters beyond
    // those in the texts.
    for (ImWchar always : {ImWchar{'?'}, ImWchar{'0'}, ImWchar{'9'}}) {
      EXPECT_NE(font->FindGlyphNoFallback(always), nullptr) << static_cast<char>(always);
    }
  }
  // Only the texts' glyphs: a Han character no Japanese string uses is not rasterized.
  EXPECT_EQ(fonts.forLanguage("ja")->FindGlyphNoFallback(0x4E2D), nullptr);  // 中
  // The logical (unshaped) Arabic letter is not needed once the text is shaped.
  EXPECT_EQ(fonts.forLanguage("ar-EG")->FindGlyphNoFallback(0x0628), nullptr);  // ب
}

TEST(FontSet, GivesEachScriptItsOwnFaceAndScale) {
  ImFontAtlas atlas;
  FontSet fonts;
  ASSERT_TRUE(fonts.build(atlas, kPixelSize, kTexts).ok());

  std::set<const ImFont*> distinct;
  for (const char* culture : {"zh-CHT", "zh-CHS", "en-GB", "ja", "ko", "ar-EG"}) {
    distinct.insert(fonts.forLanguage(culture));
  }
  EXPECT_EQ(distinct.size(), 6u);
  EXPECT_EQ(fonts.forLanguage("es"), fonts.forLanguage("en-GB"));

  EXPECT_FLOAT_EQ(fonts.scaleFor("ar-EG"), 1.2f);
  // 18 * 1.2 = 21.6: the font is built at the scaled size.
  EXPECT_FLOAT_EQ(fonts.forLanguage("ar-EG")->FontSize, kPixelSize * 1.2f);
  EXPECT_FLOAT_EQ(fonts.scaleFor("ja"), 1.0f);
  // A culture without texts still gets a usable font.
  EXPECT_EQ(fonts.forLanguage("fr"), fonts.forLanguage("en-GB"));

  // The four CJK faces read one copy of the collection, which the atlas must not free.
  std::multiset<const void*> cjkData;
  for (const ImFontConfig& config : atlas.ConfigData) {
    EXPECT_FALSE(config.FontDataOwnedByAtlas) << config.Name;
    const std::string_view name = config.Name;
    const bool cjk = name.starts_with("Japanese") || name.starts_with("Korean") ||
                     name.find("Chinese") != std::string_view::npos;
    // Merged-in fonts have configs of their own and are skipped, so each face counts once. The
    // multiset keeps equal pointers: four entries, all equal to the first, mean one shared buffer.
    if (cjk && !config.MergeMode) cjkData.insert(config.FontData);
  }
  ASSERT_EQ(cjkData.size(), 4u);
  EXPECT_EQ(cjkData.count(*cjkData.begin()), 4u);
}

TEST(FontSet, MissingFontFallsBackToDefaultAndNamesFileAndPackage) {
  FontCatalog catalog = FontCatalog::debianDefaults();
  // Only Korean is redirected, so exactly one problem is expected and Japanese must still have its
  // glyphs.
  catalog.set(Script::Korean, {"/nonexistent/NotoSansCJK-Regular.ttc", 1, "fonts-noto-cjk", 1.0f});
  ImFontAtlas atlas;
  FontSet fonts(catalog);
  const FontSetBuildResult result = fonts.build(atlas, kPixelSize, kTexts);

  ASSERT_TRUE(result.ok()) << result.error;
  ASSERT_EQ(result.problems.size(), 1u);
  EXPECT_THAT(result.problems[0],
              AllOf(HasSubstr("Korean"), HasSubstr("/nonexistent/NotoSansCJK-Regular.ttc"),
                    HasSubstr("fonts-noto-cjk")));
  const ImFont* korean = fonts.forLanguage("ko");
  ASSERT_NE(korean, nullptr);
  // ProggyClean is the font built into ImGui, so this fallback needs no file on disk.
  EXPECT_THAT(korean->GetDebugName(), HasSubstr("ProggyClean"));
  EXPECT_NE(fonts.forLanguage("ja")->FindGlyphNoFallback(0x30B2), nullptr);
}

TEST(FontSet, RejectsBadInputNamingTheField) {
  struct Case {
    const char* name;
    float pixelSize;
    TextsByCulture texts;
    FontCatalog catalog;
    const char* mentions;
  };
  const FontCatalog defaults = FontCatalog::debianDefaults();
  // Each case spoils one value, and the error must name it. set() works on a copy, which leaves
  // defaults intact for the other cases. NaN is tried separately from zero because a check like
  // pixelSize <= 0 is false for it.
  const Case cases[] = {
      {"UnknownCulture", kPixelSize, {{"xx-YY", {"hi"}}}, defaults, "\"xx-YY\""},
      {"ZeroSize", 0.0f, kTexts, defaults, "pixelSize"},
      {"NaNSize", std::nanf(""), kTexts, defaults, "pixelSize"},
      {"NegativeFace", kPixelSize, kTexts,
       FontCatalog(defaults).set(Script::Japanese, {"/x.ttc", -1, "", 1.0f}), "faceIndex"},
      {"ZeroScale", kPixelSize, kTexts,
       FontCatalog(defaults).set(Script::Arabic, {"/x.ttf", 0, "", 0.0f}), "scale"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImFontAtlas atlas;
    FontSet fonts(c.catalog);
    const FontSetBuildResult result = fonts.build(atlas, c.pixelSize, c.texts);
    EXPECT_FALSE(result.ok());
    EXPECT_THAT(result.error, HasSubstr(c.mentions));
    EXPECT_TRUE(atlas.Fonts.empty());
  }
}

TEST(FontSet, DamagedFontFileIsAnErrorNotACrash) {
  // The file has to exist: a missing one would lead to the fallback font and leave ok() true.
  const std::string bogus = testing::TempDir() + "tw_text_not_a_font.ttf";
  FILE* file = std::fopen(bogus.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fputs("this is not a font", file);
  std::fclose(file);
  ImFontAtlas atlas;
  FontSet fonts(FontCatalog::debianDefaults().set(Script::Latin, {bogus, 0, "", 1.0f}));
  const FontSetBuildResult result = fonts.build(atlas, kPixelSize, {{"en-GB", {"Start"}}});
  EXPECT_FALSE(result.ok());
  EXPECT_THAT(result.error, HasSubstr("FreeType"));
  std::remove(bogus.c_str());
}

}  // namespace
}  // namespace tw::text
