// CPU cost of building the HUD's draw lists each frame: a HUD of about 40 elements (buttons,
// counters, clocks, star pictures, a loading bar, a flight stick) drawn into ImGui's foreground
// list with a built font atlas and no renderer behind it.
#include <benchmark/benchmark.h>

#include <imgui.h>

#include "runtime/text/font_set.h"
#include "runtime/ui/button.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/flight_stick.h"
#include "runtime/ui/register_ui_types.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui/ui_rect.h"
#include "runtime/ui/ui_renderer.h"
#include "runtime/ui/ui_text.h"

namespace {

using namespace tw;

// Builds the widget tree once, so the benchmark times drawing and not creation. The buttons with
// their labels make 18 elements, the counters 6, the stars 10, the plane 1, the panel with its two
// children 3 and the stick with its knob 2: 40 in all.
struct Hud {
  Hud() {
    registerUiTypes(world.types());
    Object& canvas = world.createObject("HUD");
    canvas.addComponent<Canvas>();
    int n = 0;
    // A null parent means the canvas. n both names the objects, E0 onwards, and counts them.
    auto element = [&](Object* parent, Vec2 at, Vec2 size) -> Object& {
      Object& o = world.createObject("E" + std::to_string(n++), parent ? parent : &canvas);
      UiRect& r = o.addComponent<UiRect>();
      r.size = size;
      r.setAnchoredPosition(at);
      return o;
    };
    const char* buttons[] = {"Pause", "Plane", "Reset", "Camera", "Fire", "Missiles", "Gas", "Brake", "Handbrake"};
    for (int i = 0; i < 9; ++i) {
      // x runs from -560 to 560 in steps of 140, so the row is centred on its anchor.
      Object& b = element(nullptr, {-560.0f + i * 140.0f, -300.0f}, {120, 80});
      // Buttons 1, 3, 5 and 7 name a texture; the other five leave the name empty.
      b.addComponent<Button>().texture.name = i % 2 ? "button" : "";
      element(&b, {0, 0}, {120, 80}).addComponent<UiText>().setText(buttons[i]);
    }
    const char* counters[] = {"05/09", "01:20", "12/30", "00:45", "3", "x2"};
    for (int i = 0; i < 6; ++i) {
      UiText& t = element(nullptr, {-500.0f + i * 200.0f, 320.0f}, {180, 40}).addComponent<UiText>();
      t.setText(counters[i]);
      // Alternates so that both alignments are part of the measured cost.
      t.alignment = i % 2 ? UiTextAlign::Right : UiTextAlign::Left;
    }
    for (int i = 0; i < 10; ++i)
      element(nullptr, {-450.0f + i * 100.0f, 250.0f}, {48, 48}).addComponent<UiRawImage>().texture.name = "star";
    element(nullptr, {560, 250}, {64, 64}).addComponent<UiRawImage>().texture.name = "planegreen";
    Object& panel = element(nullptr, {0, 0}, {600, 300});
    // Black at half opacity.
    panel.addComponent<UiRawImage>().color = {0, 0, 0, 0.5f};
    element(&panel, {0, 100}, {500, 40}).addComponent<UiText>().setText("Loading");
    element(&panel, {0, 0}, {500, 30}).addComponent<UiImage>().setFillAmount(0.6f);
    Object& stick = element(nullptr, {-500, -100}, {200, 200});
    stick.addComponent<UiRawImage>();
    FlightStick& fs = stick.addComponent<FlightStick>();
    Object& knob = element(&stick, {0, 0}, {80, 80});
    knob.addComponent<UiRawImage>().texture.name = "knob";
    fs.knob = &knob;
    // The canvas is made without element(), so it is not in this count.
    elements = n;
  }
  World world;
  int elements = 0;
};

struct ImGuiFrameSetup {
  // The context must exist before GetIO. No platform backend fills in the display size and frame
  // time, so they are set here before the first NewFrame.
  ImGuiFrameSetup() {
    context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // leave no imgui.ini in the working directory
    io.DisplaySize = {1280, 720};
    io.DeltaTime = 1.0f / 60;
    // The listed strings cover every character the HUD shows; the lone "3" counter is covered by
    // "12/30".
    result = fonts.build(*io.Fonts, 24.0f,
                         {{"en-GB", {"Pause", "Plane", "Reset", "Camera", "Fire", "Missiles", "Gas", "Brake",
                                     "Handbrake", "05/09", "01:20", "12/30", "00:45", "x2", "Loading"}}});
  }
  // The context takes its font atlas with it while fonts is still alive, since members are
  // destroyed after this body.
  ~ImGuiFrameSetup() { ImGui::DestroyContext(context); }
  ImGuiContext* context = nullptr;
  text::FontSet fonts;
  text::FontSetBuildResult result;
};

void BM_HudDrawLists(benchmark::State& state) {
  Hud hud;
  ImGuiFrameSetup imgui;
  if (!imgui.result.ok()) {
    state.SkipWithError(imgui.result.error.c_str());
    return;
  }
  int texture = 0;  // stands in for a GL texture name
  // Every texture name resolves to the same non-null address, which nothing dereferences because
  // no renderer runs. The lambda holds texture by reference, so texture must outlive the renderer.
  UiRenderer renderer({[&texture](std::string_view) -> ImTextureID { return &texture; }, &imgui.fonts, "en-GB"});
  const bool drawUi = state.range(0) != 0;
  int vertices = 0;
  for (auto _ : state) {
    ImGui::NewFrame();
    // Only this call differs between the two arguments, so subtracting the time for 0 from the
    // time for 1 gives the HUD's own cost. The world's runFrame is not called, so component
    // updates are not in it.
    if (drawUi) renderer.draw(hud.world, *ImGui::GetForegroundDrawList(), {1280, 720});
    ImGui::Render();
    // The draw data is valid only after Render and until the next NewFrame, so the count is taken
    // here.
    vertices = ImGui::GetDrawData()->TotalVtxCount;
  }
  state.counters["elements"] = hud.elements;
  state.counters["vertices"] = vertices;
}
// 0: an empty ImGui frame, the baseline; 1: the same frame with the HUD.
BENCHMARK(BM_HudDrawLists)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
