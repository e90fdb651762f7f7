/*
 * Projects each debug label's world point to the screen and draws its text centred there. Text and
 * padding scale with the window, and nothing is kept between calls.
 */
#include "app/editor_labels.h"

#include <imgui.h>

#include <algorithm>

#include "runtime/render/camera.h"
#include "runtime/render/debug_lines.h"

namespace tw::app {
namespace {

ImU32 toColour(Vec4 c) {
  // Adding 0.5 before the cast rounds to the nearest step: 0.5 becomes 128, and values outside 0
  // to 1 are clamped first.
  const auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

}  // namespace

void drawEditorLabels(const DebugLines& lines, const Mat4& viewProjection, Vec2 screen, float uiScale, ImDrawList& list) {
  ImFont* font = ImGui::GetFont();
  // The floor on the scale keeps text at 12 pixels or more.
  const float size = 24.0f * std::max(uiScale, 0.5f);
  const float pad = 4.0f * std::max(uiScale, 0.5f);
  for (const DebugLabel& l : lines.labels) {
    const auto at = worldToScreen(viewProjection, l.at, screen);
    if (!at) continue;
    const char* text = l.text.c_str();
    const ImVec2 extent = font->CalcTextSizeA(size, 1e9f, 0.0f, text);
    const ImVec2 corner(at->x - extent.x * 0.5f, at->y - extent.y * 0.5f);
    // Plate, outline and text go in this order because later shapes cover earlier ones.
    list.AddRectFilled(ImVec2(corner.x - pad, corner.y - pad), ImVec2(corner.x + extent.x + pad, corner.y + extent.y + pad),
                       IM_COL32(10, 12, 20, 190), pad);
    list.AddRect(ImVec2(corner.x - pad, corner.y - pad), ImVec2(corner.x + extent.x + pad, corner.y + extent.y + pad),
                 toColour(l.color), pad, 0, 1.5f);
    list.AddText(font, size, corner, toColour(l.color), text);
  }
}

}  // namespace tw::app
