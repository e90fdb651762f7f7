/*
 * Builds an ImGui font atlas that holds just the glyphs a set of texts needs, then answers which
 * font and scale belong to a culture. build() checks its input, shapes the texts, groups them by
 * script, adds a font per script and rasterizes with FreeType. Font bytes stay in files_ and glyph
 * ranges in glyphRanges_, because the atlas holds bare pointers to both. The culture lookup is
 * filled only after the atlas has been built, so after a failed build it is empty.
 */
#include "runtime/text/font_set.h"

#include <imgui_freetype.h>

#include <cmath>
#include <cstdio>
#include <utility>

#include "runtime/text/shape_for_display.h"

namespace tw::text {
namespace {

// Printable ASCII in every font: digits, '?' (ImGui's fallback glyph) and whatever a
// translator leaves in Latin letters.
constexpr ImWchar kPrintableAscii[] = {0x0020, 0x007E, 0};

// The name is printed with an explicit length because a string_view need not end in a null, and
// snprintf cuts it to fit config.Name. Arabic requested at 20 px with scale 1.2 is labelled
// "Arabic 24px".
void nameConfig(ImFontConfig& config, std::string_view what, float pixelSize) {
  std::snprintf(config.Name, sizeof(config.Name), "%.*s %.0fpx", static_cast<int>(what.size()),
                what.data(), static_cast<double>(pixelSize));
}

// ImFontAtlas::AddFont copies font bytes it does not own (20 MB per CJK face). Handing them
// over as owned skips the copy; taking ownership back right after keeps the atlas from ever
// freeing bytes that files_ holds and that several faces share. The mapping is read-only:
// ImGui's config wants a non-const pointer, but its builders only read font data.
ImFont* addSharedFont(ImFontAtlas& atlas, const FontBytes& file, ImFontConfig config,
                      float pixelSize, const ImWchar* ranges) {
  config.FontData = const_cast<unsigned char*>(file.data);
  config.FontDataSize = static_cast<int>(file.size);
  config.FontDataOwnedByAtlas = true;
  config.SizePixels = pixelSize;
  config.GlyphRanges = ranges;
  ImFont* font = atlas.AddFont(&config);
  // AddFont has just appended its copy of config to ConfigData, so back() is the entry whose
  // ownership must be reset. Changing the local config here would have no effect on the atlas.
  atlas.ConfigData.back().FontDataOwnedByAtlas = false;
  return font;
}

std::string describeFace(Script script, const FontFace& face) {
  return std::string(scriptName(script)) + " face (" + face.file.string() + ")";
}

}  // namespace

FontSet::FontSet(FontCatalog catalog) : catalog_(std::move(catalog)) {}

// Returns an empty string when everything is usable. build() relies on the culture check: it
// dereferences scriptForCulture() without testing it again. All catalog entries are checked,
// including those of scripts the texts do not use.
std::string FontSet::checkInput(float pixelSize, const TextsByCulture& texts) const {
  // The isfinite test is needed for NaN, which would pass the <= 0 comparison.
  if (!std::isfinite(pixelSize) || pixelSize <= 0.0f) {
    return "checking input: pixelSize " + std::to_string(pixelSize) + " must be a positive size";
  }
  for (const auto& [culture, strings] : texts) {
    if (!scriptForCulture(culture)) {
      return "checking input: textsByCulture has unknown culture \"" + culture + "\"";
    }
  }
  for (Script script : kAllScripts) {
    const FontFace& face = catalog_.faceFor(script);
    if (face.faceIndex < 0) {
      return "checking font catalog: " + describeFace(script, face) + " faceIndex must be >= 0";
    }
    if (!std::isfinite(face.scale) || face.scale <= 0.0f) {
      return "checking font catalog: " + describeFace(script, face) + " scale must be positive";
    }
  }
  return {};
}

// Collects the code points of the texts into a zero-terminated list of first/last pairs, the form
// ImGui reads. An empty text list still yields printable ASCII.
const ImWchar* FontSet::rangesFor(const std::vector<std::string>& shapedTexts) {
  ImFontGlyphRangesBuilder builder;
  builder.AddRanges(kPrintableAscii);
  for (const std::string& text : shapedTexts) builder.AddText(text.data(), text.data() + text.size());
  ImVector<ImWchar> ranges;
  builder.BuildRanges(&ranges);
  // The atlas keeps this pointer, so the ranges are copied out of the local ImVector into a member
  // that outlives the call.
  return glyphRanges_.emplace_back(ranges.begin(), ranges.end()).data();
}

// Adds ImGui's built-in font at most once per build. Scripts whose files failed to load share it,
// so it keeps the plain requested size and no script's scale.
ImFont* FontSet::addDefaultFont(ImFontAtlas& atlas, float pixelSize) {
  if (defaultFont_ == nullptr) {
    ImFontConfig config;
    config.SizePixels = pixelSize;
    defaultFont_ = atlas.AddFontDefault(&config);
  }
  return defaultFont_;
}

// Adds the font for one script and returns it with its scale. If the script's own file cannot be
// loaded, the script gets the default font at scale 1. If just the Latin file is missing, the font
// is kept without the merged glyphs. Either way the reason goes to problems and the build
// continues.
FontSet::Choice FontSet::addScriptFont(ImFontAtlas& atlas, Script script,
                                       const std::vector<std::string>& shapedTexts,
                                       float pixelSize, std::vector<std::string>& problems) {
  const FontFace& face = catalog_.faceFor(script);
  const FontFileLoad primary = files_.load(face.file, face.debianPackage);
  if (!primary) {
    problems.push_back(std::string(scriptName(script)) + ": " + primary.failure().detail +
                       "; using ImGui's default font");
    return {addDefaultFont(atlas, pixelSize), 1.0f};
  }

  const ImWchar* ranges = rangesFor(shapedTexts);
  ImFontConfig config;
  config.FontNo = face.faceIndex;
  nameConfig(config, scriptName(script), pixelSize * face.scale);
  ImFont* font = addSharedFont(atlas, *primary, config, pixelSize * face.scale, ranges);
  if (script == Script::Latin) return {font, face.scale};

  // Latin letters, digits and '?' inside Arabic or CJK texts come from the Latin font at the
  // unscaled size (the Arabic font has none of them); glyphs the script's own font has win.
  const FontFace& latin = catalog_.faceFor(Script::Latin);
  const FontFileLoad merged = files_.load(latin.file, latin.debianPackage);
  if (!merged) {
    problems.push_back(std::string(scriptName(script)) + ": no Latin fallback glyphs: " +
                       merged.failure().detail);
  } else {
    ImFontConfig mergeConfig;
    mergeConfig.FontNo = latin.faceIndex;
    // In merge mode AddFont creates no new font but adds glyphs to the one added last. This call
    // must therefore directly follow the script's own addSharedFont, with no other font added
    // between them.
    mergeConfig.MergeMode = true;
    nameConfig(mergeConfig, "Latin in " + std::string(scriptName(script)), pixelSize);
    addSharedFont(atlas, *merged, mergeConfig, pixelSize, ranges);
  }
  return {font, face.scale};
}

FontSetBuildResult FontSet::build(ImFontAtlas& atlas, float pixelSize,
                                  const TextsByCulture& textsByCulture) {
  const auto started = std::chrono::steady_clock::now();
  FontSetBuildResult result;
  // Results of an earlier build are dropped before the first early return, so a failure leaves
  // forLanguage() returning null rather than an old font. files_ and glyphRanges_ are kept, since
  // an atlas built earlier may still point into them.
  byCulture_.clear();
  defaultFont_ = nullptr;
  firstFont_ = nullptr;

  if (atlas.Locked) {
    result.error = "adding fonts: the atlas is locked (between NewFrame and Render)";
    return result;
  }
  result.error = checkInput(pixelSize, textsByCulture);
  if (!result.ok()) return result;

  // Cultures that share a script pool their texts: "en-GB" and "es" end up in one Latin font.
  // Glyphs are collected from the shaped text because Arabic is drawn with presentation forms,
  // which are different code points from the stored letters. A culture with no texts still creates
  // its script's entry.
  std::map<Script, std::vector<std::string>> shapedByScript;
  for (const auto& [culture, texts] : textsByCulture) {
    auto& shaped = shapedByScript[*scriptForCulture(culture)];
    for (const std::string& text : texts) shaped.push_back(shapeForDisplay(text).utf8);
  }

  std::map<Script, Choice> byScript;
  for (const auto& [script, shapedTexts] : shapedByScript) {
    byScript[script] = addScriptFont(atlas, script, shapedTexts, pixelSize, result.problems);
  }
  if (atlas.Fonts.empty()) addDefaultFont(atlas, pixelSize);  // the atlas cannot build empty

  // Build() uses whichever builder is set at that moment, so this has to come first.
  atlas.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
  if (!atlas.Build()) {
    result.error = "building the font atlas with FreeType: a font file could not be read as a font";
    return result;
  }

  for (const auto& [culture, texts] : textsByCulture) {
    byCulture_.emplace(culture, byScript.at(*scriptForCulture(culture)));
  }
  // byScript is ordered by enum value, so the first font is the Latin one whenever a Latin culture
  // was given. With no cultures at all, the atlas's last font serves: the default added above or
  // one the caller had already put there.
  firstFont_ = byScript.empty() ? atlas.Fonts.back() : byScript.begin()->second.font;
  result.atlasWidth = atlas.TexWidth;
  result.atlasHeight = atlas.TexHeight;
  // Counts every font in the atlas, including fonts added before this build.
  for (const ImFont* font : atlas.Fonts) result.glyphCount += font->Glyphs.Size;
  result.buildTime = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - started);
  return result;
}

// The map's transparent comparator lets a string_view be looked up without building a std::string.
ImFont* FontSet::forLanguage(std::string_view culture) const {
  const auto found = byCulture_.find(culture);
  return found != byCulture_.end() ? found->second.font : firstFont_;
}

float FontSet::scaleFor(std::string_view culture) const {
  const auto found = byCulture_.find(culture);
  return found != byCulture_.end() ? found->second.scale : 1.0f;
}

}  // namespace tw::text
