#pragma once
// Draws the UI into an ImGui draw list: rectangles, textures, fills and text, canvas by canvas
// in draw order. It needs no GL context: the renderer that owns the textures hands over a
// callback that turns a texture name into ImGui's texture id, and draws the lists later.
#include <functional>
#include <string>
#include <string_view>

#include <imgui.h>

#include "runtime/core/world.h"
#include "runtime/text/font_set.h"

namespace tw {

struct UiDrawSettings {
  // Texture name -> id; an empty callback or a null id draws the element's colour only.
  std::function<ImTextureID(std::string_view textureName)> textureFor;
  // Fonts per language; null: ImGui's current font (needs a current ImGui frame).
  const text::FontSet* fonts = nullptr;
  // The game's language setting: texts without a language of their own use its font.
  std::string language = "en-GB";
};

struct UiDrawStats {
  int rects = 0;
  int images = 0;
  int texts = 0;
};

class UiRenderer {
 public:
  explicit UiRenderer(UiDrawSettings settings = {}) : settings_(std::move(settings)) {}
  UiDrawSettings& settings() { return settings_; }

  // Appends every shown canvas to `drawList` for a screen of `viewport` pixels.
  UiDrawStats draw(const World& world, ImDrawList& drawList, Vec2 viewport) const;

 private:
  struct Frame;
  void drawObject(Object& o, Frame& frame) const;
  void drawText(const class UiText& t, const struct ScreenRect& r, float scale, bool mirrored, Frame& frame) const;

  UiDrawSettings settings_;
};

}  // namespace tw
