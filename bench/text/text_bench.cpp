// Startup cost of the multilingual font atlas, and the per-string cost of preparing text.
#include <benchmark/benchmark.h>

#include "runtime/text/font_set.h"
#include "runtime/text/shape_for_display.h"

namespace {

// The same three menu entries in each culture. Together they need Han, kana, Hangul, Arabic and
// Latin glyphs, and some characters recur: 設定 is in both the zh-CHT and ja lists.
const tw::text::TextsByCulture kMenuTexts = {
    {"zh-CHT", {"開始遊戲", "設定", "離開"}},
    {"zh-CHS", {"开始游戏", "设置", "退出"}},
    {"en-GB", {"Start game", "Settings", "Quit"}},
    {"ja", {"ゲーム開始", "設定", "終了"}},
    {"ko", {"게임 시작", "설정", "종료"}},
    {"es", {"¿Empezar partida?", "Ajustes", "Salir"}},
    {"ar-EG", {"ابدأ اللعبة", "الإعدادات", "خروج"}},
};

void BM_BuildAtlasForSevenLanguages(benchmark::State& state) {
  int width = 0;
  int height = 0;
  int glyphs = 0;
  for (auto _ : state) {
    // The atlas and font set are new on each pass, so every iteration pays for a whole build.
    ImFontAtlas atlas;
    tw::text::FontSet fonts;
    const auto result = fonts.build(atlas, 18.0f, kMenuTexts);
    if (!result.ok()) state.SkipWithError(result.error.c_str());
    // Copied out because result ends with the iteration; the counters show the last pass.
    width = result.atlasWidth;
    height = result.atlasHeight;
    glyphs = result.glyphCount;
  }
  state.counters["atlas_w"] = width;
  state.counters["atlas_h"] = height;
  state.counters["glyphs"] = glyphs;
}
BENCHMARK(BM_BuildAtlasForSevenLanguages)->Unit(benchmark::kMillisecond);

void BM_ShapeArabicLine(benchmark::State& state) {
  // Right-to-left words mixed with digits, which keep their left-to-right order.
  for (auto _ : state) benchmark::DoNotOptimize(tw::text::shapeForDisplay("ابدأ اللعبة 2 من 3"));
}
BENCHMARK(BM_ShapeArabicLine);

void BM_ShapeAsciiLine(benchmark::State& state) {
  // Latin text with the same two digits, a base to compare the Arabic figure with.
  for (auto _ : state) benchmark::DoNotOptimize(tw::text::shapeForDisplay("Start game 2 of 3"));
}
BENCHMARK(BM_ShapeAsciiLine);

void BM_ShapeJapaneseLine(benchmark::State& state) {
  // Multi-byte text like the Arabic line, but left to right and without joining letters.
  for (auto _ : state) benchmark::DoNotOptimize(tw::text::shapeForDisplay("ゲーム開始 2/3"));
}
BENCHMARK(BM_ShapeJapaneseLine);

}  // namespace
