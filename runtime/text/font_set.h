#pragma once
// One ImFont per script the screen texts use, holding only the glyphs those texts need.
// Full CJK ranges would cost half a second and a 2048x4096 atlas; the strings of a game's
// tables need a few hundred glyphs and a small atlas.

#include <chrono>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <imgui.h>

#include "runtime/text/font_catalog.h"
#include "runtime/text/font_files.h"

namespace tw::text {

// Culture code ("ja", "ar-EG", ...) -> the texts drawn in that language, in logical order.
using TextsByCulture = std::map<std::string, std::vector<std::string>>;

struct FontSetBuildResult {
  std::string error;                  // "step: what failed"; empty when the atlas was built
  std::vector<std::string> problems;  // degraded but usable, e.g. a language on ImGui's default font
  std::chrono::microseconds buildTime{0};  // shaping, reading fonts and rasterizing
  int atlasWidth = 0;
  int atlasHeight = 0;
  int glyphCount = 0;

  bool ok() const { return error.empty(); }
};

class FontSet {
 public:
  explicit FontSet(FontCatalog catalog = FontCatalog::debianDefaults());
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;
  FontSet(FontSet&&) = default;
  FontSet& operator=(FontSet&&) = default;

  // Adds a font for every script textsByCulture uses, with the glyphs of its shaped texts plus
  // printable ASCII, and builds the atlas with FreeType. A missing font file is not an error:
  // that language falls back to ImGui's default font and the reason is in problems.
  // The atlas keeps pointers to font bytes and glyph ranges held here, and reads them again if
  // it is rebuilt: keep this FontSet alive as long as the atlas.
  [[nodiscard]] FontSetBuildResult build(ImFontAtlas& atlas, float pixelSize,
                                         const TextsByCulture& textsByCulture);

  // Never null after a successful build: a culture that was not built gets the first font.
  ImFont* forLanguage(std::string_view culture) const;
  // Factor the culture's font was enlarged by relative to the requested pixel size.
  float scaleFor(std::string_view culture) const;

 private:
  struct Choice {
    ImFont* font = nullptr;
    float scale = 1.0f;
  };

  [[nodiscard]] std::string checkInput(float pixelSize, const TextsByCulture& texts) const;
  const ImWchar* rangesFor(const std::vector<std::string>& shapedTexts);
  ImFont* addDefaultFont(ImFontAtlas& atlas, float pixelSize);
  Choice addScriptFont(ImFontAtlas& atlas, Script script,
                       const std::vector<std::string>& shapedTexts, float pixelSize,
                       std::vector<std::string>& problems);

  FontCatalog catalog_;
  FontFileStore files_;
  std::deque<std::vector<ImWchar>> glyphRanges_;  // deque: earlier ranges never move
  std::map<std::string, Choice, std::less<>> byCulture_;
  ImFont* defaultFont_ = nullptr;
  ImFont* firstFont_ = nullptr;
};

}  // namespace tw::text
