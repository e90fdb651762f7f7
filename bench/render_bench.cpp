// Frames per second of the forward renderer on the demo city (500 buildings plus roads,
// trees and a tank) at 1280x720, with and without the shadow map. Needs a GL context: run under
//   xvfb-run -a -s "-screen 0 1280x720x24" tw_bench_render
// (without a display it falls back to SDL's EGL offscreen driver, or reports the failure).
#include <benchmark/benchmark.h>

#include "runtime/render/render_types.h"
#include "runtime/render/renderer.h"
#include "runtime/render/window.h"
#include "tools/render_smoke/demo_city.h"

namespace {

void BM_RenderCity(benchmark::State& state) {
  const bool shadows = state.range(0) != 0;
  // The reference stays at High (full size, the 2048 map) whatever the GPU, so the figure
  // means the same on every machine; range 1 = 1 draws it at Low.
  const auto quality = state.range(1) != 0 ? tw::GraphicsQuality::Low : tw::GraphicsQuality::High;
  tw::WindowResult opened = tw::Window::openOffscreen(1280, 720);
  if (!opened) {
    state.SkipWithError(tw::failedText(opened.failure()).c_str());
    return;
  }
  tw::Window& window = **opened;
  tw::World world;
  tw::registerRenderTypes(world.types());
  world.addSystem(std::make_unique<tw::VisibilitySystem>());
  tw::RendererConfig config;
  config.quality = quality;
  tw::RendererResult made = tw::Renderer::create(world, config);
  if (!made) {
    state.SkipWithError(tw::failedText(made.failure()).c_str());
    return;
  }
  tw::Renderer& renderer = world.addSystem(std::move(made).value());
  renderer.setViewport(window.drawableSize());
  renderer.setShadows(shadows);
  tw::demo::buildCity(world, {500});
  world.runFrame(1.0 / 60);  // loads meshes and textures
  window.present();

  for (auto _ : state) {
    world.runFrame(1.0 / 60);
    window.present();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["drawCalls"] = renderer.stats().drawCalls;
  state.counters["instances"] = renderer.stats().instances;
}
BENCHMARK(BM_RenderCity)
    ->ArgNames({"shadows", "low"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
