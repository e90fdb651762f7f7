/*
 * Draws recorded frame timings as an ImGui window: a text line, a graph of stacked bars, then a
 * legend with figures per stage. The graph and the colour squares go straight to the window's draw
 * list, which does not move the layout cursor, so a Dummy of the same size follows each to reserve
 * its room. It must run between ImGui's NewFrame and Render.
 */
#include "app/perf_overlay.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>

namespace tw::app {
namespace {

// Indexed by stage number for both the bars and the legend, so the order must follow FrameStage.
constexpr ImU32 kStageColours[kFrameStageCount] = {
    IM_COL32(120, 200, 255, 255),  // input
    IM_COL32(255, 170, 60, 255),   // physics
    IM_COL32(140, 230, 120, 255),  // frame
    IM_COL32(230, 230, 110, 255),  // after
    IM_COL32(240, 90, 90, 255),    // render
    IM_COL32(200, 120, 240, 255),  // ui
    IM_COL32(250, 250, 250, 255),  // swap
    IM_COL32(70, 70, 80, 255),     // idle
};

}  // namespace

void drawPerfOverlay(const FrameTimings& timings, float uiScale) {
  const float scale = std::max(uiScale, 0.5f);
  const float width = 360.0f * scale, height = 110.0f * scale;
  const float fullMs = 50.0f;  // the graph's height
  ImGui::SetNextWindowPos(ImVec2(10.0f * scale, 10.0f * scale), ImGuiCond_Always);
  ImGui::SetNextWindowBgAlpha(0.75f);
  ImGui::Begin("frame budget", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoInputs |
                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav);
  ImGui::SetWindowFontScale(0.4f * scale);
  const FrameSummary s = timings.summary();
  // Based on busy time: a median of 8 ms reads as 125 fps, whatever rate the screen runs at.
  const double fps = s.busy.p50 > 0 ? 1000.0 / static_cast<double>(s.busy.p50) : 0.0;
  ImGui::Text("frame %.1f ms p50, %.1f ms p99  (%.0f fps of work)", static_cast<double>(s.busy.p50),
              static_cast<double>(s.busy.p99), fps);

  ImDrawList* draw = ImGui::GetWindowDrawList();
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  draw->AddRectFilled(origin, ImVec2(origin.x + width, origin.y + height), IM_COL32(0, 0, 0, 160));
  // At most one bar per pixel of width; with more samples than that, only the last ones are drawn.
  const std::size_t bars = std::min<std::size_t>(timings.size(), static_cast<std::size_t>(width));
  const float barWidth = width / static_cast<float>(std::max<std::size_t>(bars, 1));
  for (std::size_t i = 0; i < bars; ++i) {
    const FrameSample& f = timings.at(timings.size() - bars + i);
    float y = origin.y + height;
    const float x = origin.x + static_cast<float>(i) * barWidth;
    for (std::size_t st = 0; st < kFrameStageCount && y > origin.y; ++st) {
      // Each segment is trimmed to the room left. At scale 1 the graph is 110 pixels for 50 ms: a
      // 30 ms stage takes 66, and a 40 ms stage above it gets 44 instead of 88.
      const float h = std::min(f.ms[st] / fullMs * height, y - origin.y);
      if (h <= 0) continue;
      draw->AddRectFilled(ImVec2(x, y - h), ImVec2(x + std::max(barWidth, 1.0f), y), kStageColours[st]);
      y -= h;
    }
  }
  const float sixty = origin.y + height - (1000.0f / 60.0f) / fullMs * height;
  draw->AddLine(ImVec2(origin.x, sixty), ImVec2(origin.x + width, sixty), IM_COL32(255, 255, 255, 200), 1.0f);
  ImGui::Dummy(ImVec2(width, height));

  for (std::size_t st = 0; st < kFrameStageCount; ++st) {
    const ImVec2 p = ImGui::GetCursorScreenPos();
    const float box = ImGui::GetTextLineHeight();
    draw->AddRectFilled(p, ImVec2(p.x + box, p.y + box), kStageColours[st]);
    ImGui::Dummy(ImVec2(box, box));
    ImGui::SameLine();
    ImGui::Text("%-8s p50 %6.2f  p99 %6.2f ms", frameStageName(static_cast<FrameStage>(st)).data(),
                static_cast<double>(s.stages[st].p50), static_cast<double>(s.stages[st].p99));
  }
  ImGui::End();
}

}  // namespace tw::app
