/*
 * Walks the shown UI objects in draw order, appends their shapes and texts to an ImGui draw list,
 * and adds the focus frame last so it lies on top. The list, the viewport and the counters travel
 * together in one frame record passed by reference, so counts added while drawing objects and
 * texts come back in the result. Position, scale and mirroring come from an object's UiRect;
 * without an enabled one the object draws nothing.
 */
#include "runtime/ui/ui_renderer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "runtime/ui/button.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui/ui_menu.h"
#include "runtime/ui/ui_rect.h"
#include "runtime/ui/ui_text.h"
#include "runtime/ui/ui_tree.h"

namespace tw {
namespace {

ImU32 toColor(Vec4 c) { return ImGui::ColorConvertFloat4ToU32(ImVec4{c.x, c.y, c.z, c.w}); }

ImVec2 im(Vec2 v) { return {v.x, v.y}; }

// The rectangle's corners turned by `degrees` counter-clockwise (as seen) about its centre.
struct Quad {
  ImVec2 p[4];
};
Quad corners(const ScreenRect& r, float degrees) {
  const Vec2 c = r.center();
  const Vec2 h = r.size() * 0.5f;
  const float a = glm::radians(degrees);
  // Screen y points down: a counter-clockwise turn on screen is a negative angle here.
  const float cs = std::cos(a), sn = -std::sin(a);
  // For 90 degrees cs is 0 and sn is -1, so the offset (1, 0) becomes (0, -1): right turns to up
  // on screen.
  auto at = [&](Vec2 d) { return ImVec2{c.x + d.x * cs - d.y * sn, c.y + d.x * sn + d.y * cs}; };
  // Top-left, top-right, bottom-right, bottom-left: the texture coordinates given to AddImageQuad
  // follow the same order.
  return {{at({-h.x, -h.y}), at({h.x, -h.y}), at({h.x, h.y}), at({-h.x, h.y})}};
}

}  // namespace

struct UiRenderer::Frame {
  ImDrawList& list;
  Vec2 viewport;
  UiDrawStats stats;
};

UiDrawStats UiRenderer::draw(const World& world, ImDrawList& drawList, Vec2 viewport) const {
  Frame frame{drawList, viewport, {}};
  forEachShownUiObject(world, [&](Object& o) { drawObject(o, frame); });
  // The key focus, over everything: a bright frame around the focused button.
  if (const UiMenu* menu = topMenu(world))
    if (const Button* b = menu->focused.get(); b && b->canBeUsed())
      if (const UiRect* rect = b->object().getComponent<UiRect>()) {
        const ScreenRect r = rect->screenRect(viewport);
        // Five reference units wide, but at least 3 px: scale 2 gives 10 px, and any scale under
        // 0.6 gets the minimum.
        const float w = std::max(3.0f, rect->scale(viewport) * 5.0f);
        // Grown by half the line width on each side, because the stroke is centred on the
        // rectangle's edge and would otherwise cover the button's rim.
        drawList.AddRect(im(r.min - Vec2(w * 0.5f)), im(r.max + Vec2(w * 0.5f)), toColor({1.0f, 0.85f, 0.25f, 1.0f}),
                         w, 0, w);
        ++frame.stats.rects;
      }
  return frame.stats;
}

void UiRenderer::drawObject(Object& o, Frame& frame) const {
  const UiRect* rect = o.getComponent<UiRect>();
  if (!rect || !rect->isActiveAndEnabled()) return;
  const ScreenRect r = rect->screenRect(frame.viewport);
  const bool mirrored = rect->mirrored();
  // A mirrored layout turns the other way round too.
  const float turn = mirrored ? -o.transform().euler().z : o.transform().euler().z;
  // Whole turns count as unturned, so they take the plain axis-aligned calls below.
  const bool turned = std::fmod(std::abs(turn), 360.0f) > 1e-3f;

  // Draws the texture's columns u0..u1 across the box (u0 > u1 shows it flipped).
  auto fill = [&](const ScreenRect& box, Vec4 color, const TextureName& texture, float u0, float u1) {
    // An empty box adds neither a shape nor a count; an image filled to 0 ends here.
    if (color.w <= 0.0f || box.size().x <= 0.0f || box.size().y <= 0.0f) return;
    ImTextureID id = nullptr;
    // The id stays null without a texture name or a lookup function, and a null id draws a plain
    // rectangle in the colour.
    if (!texture.empty() && settings_.textureFor) id = settings_.textureFor(texture.name);
    if (turned) {
      const Quad q = corners(box, turn);
      if (id)
        frame.list.AddImageQuad(id, q.p[0], q.p[1], q.p[2], q.p[3], {u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}, toColor(color));
      else
        frame.list.AddQuadFilled(q.p[0], q.p[1], q.p[2], q.p[3], toColor(color));
    } else if (id) {
      frame.list.AddImage(id, im(box.min), im(box.max), {u0, 0}, {u1, 1}, toColor(color));
    } else {
      frame.list.AddRectFilled(im(box.min), im(box.max), toColor(color));
    }
    ++(id ? frame.stats.images : frame.stats.rects);
  };

  // Component order is layer order within one object: a text listed after a button's background
  // draws over it.
  for (const auto& c : o.components()) {
    if (!c->enabled()) continue;
    if (auto* raw = dynamic_cast<const UiRawImage*>(c.get())) {
      const bool flip = mirrored && raw->mirrorWithLayout;
      fill(r, raw->color, raw->texture, flip ? 1.0f : 0.0f, flip ? 0.0f : 1.0f);
    } else if (auto* img = dynamic_cast<const UiImage*>(c.get())) {
      // Filled from the start of the line, the left (the right where the layout is mirrored):
      // the texture is cut, not squeezed.
      const float f = img->fillAmount();
      // With a width of 200 and a fill of 0.25, the left 50 px show texture columns 0 to 0.25;
      // mirrored, the right 50 px show columns 0.75 to 1.
      ScreenRect part = r;
      if (mirrored) {
        part.min.x = r.max.x - r.size().x * f;
        fill(part, img->color, img->texture, 1.0f - f, 1.0f);
      } else {
        part.max.x = r.min.x + r.size().x * f;
        fill(part, img->color, img->texture, 0.0f, f);
      }
    } else if (auto* b = dynamic_cast<const Button*>(c.get())) {
      fill(r, b->currentColor(), b->texture, 0.0f, 1.0f);
    } else if (auto* t = dynamic_cast<const UiText*>(c.get())) {
      drawText(*t, r, rect->scale(frame.viewport), mirrored, frame);
    }
  }
}

// Draws the shaped text line by line, centred vertically as a block in the rectangle and aligned
// sideways one line at a time.
void UiRenderer::drawText(const UiText& t, const ScreenRect& r, float scale, bool mirrored, Frame& frame) const {
  const text::ShapedLine& shaped = t.shaped();
  if (shaped.utf8.empty() || t.color.w <= 0.0f) return;
  // The text's own language wins over the renderer's, and it picks both the font and that font's
  // size factor.
  const std::string_view culture = t.language.empty() ? std::string_view(settings_.language) : t.language;
  ImFont* font = settings_.fonts ? settings_.fonts->forLanguage(culture) : ImGui::GetFont();
  if (!font) return;
  const float px = t.fontSize * scale * (settings_.fonts ? settings_.fonts->scaleFor(culture) : 1.0f);
  if (px <= 0.0f) return;

  UiTextAlign align = t.alignment;
  if (mirrored) {
    // The layout is mirrored: a text laid to one side goes to the other, as its element did.
    if (align == UiTextAlign::Left) align = UiTextAlign::Right;
    else if (align == UiTextAlign::Right) align = UiTextAlign::Left;
  } else if (shaped.rightToLeft && align == UiTextAlign::Left) {
    align = UiTextAlign::Right;  // reads from the right
  }

  const char* begin = shaped.utf8.data();
  const char* end = begin + shaped.utf8.size();
  int lines = 1;
  for (const char* p = begin; p != end; ++p) lines += *p == '\n';
  // Each line is px high, so two lines of 20 px start 20 px above the centre.
  float y = r.center().y - lines * px * 0.5f;

  const ImTextureID atlas = font->ContainerAtlas ? font->ContainerAtlas->TexID : nullptr;
  // ImGui's text call expects the font's atlas to be the list's current texture, and the chosen
  // font may live in another atlas. Must be matched by the pop after the loop.
  frame.list.PushTextureID(atlas);
  const ImU32 col = toColor(t.color);
  // The test includes end so that a trailing newline still yields its last, empty line, in step
  // with the count above. After the final line, the step past lineEnd goes beyond end and stops
  // the loop.
  for (const char* line = begin; line <= end;) {
    const char* lineEnd = line;
    while (lineEnd != end && *lineEnd != '\n') ++lineEnd;
    const float w = font->CalcTextSizeA(px, FLT_MAX, 0.0f, line, lineEnd).x;
    float x = r.min.x;
    if (align == UiTextAlign::Center) x = r.center().x - w * 0.5f;
    if (align == UiTextAlign::Right) x = r.max.x - w;
    // Whole pixels keep glyphs crisp.
    frame.list.AddText(font, px, {std::floor(x), std::floor(y)}, col, line, lineEnd);
    y += px;
    line = lineEnd + 1;
  }
  frame.list.PopTextureID();
  ++frame.stats.texts;
}

}  // namespace tw
