// The loading screen on the real clock, as a window runs it: how long the longest frame is while
// the career scene is read and its navigation mesh is built, and how many frames the counter got
// through meanwhile. Run with and without the mesh cache (the cold build is the slow case).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "app/game_app.h"
#include "game/frontend/loading.h"
#include "runtime/nav/nav_mesh_system.h"

namespace {

void LoadingScreenFrames(benchmark::State& state, bool cold) {
  for (auto _ : state) {
    state.PauseTiming();
    // A private copy of the content, so a cold run can drop the cache without touching the repo's.
    const std::filesystem::path content = std::filesystem::temp_directory_path() / "treadwing_loading_bench";
    std::filesystem::remove_all(content);
    std::filesystem::copy(TW_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    if (cold) std::filesystem::remove(content / "scenes" / "CareerMode.navmesh");
    tw::app::RunOptions o;
    o.headless = true;
    o.memoryPrefs = true;
    o.scene = "";
    o.contentDir = content;
    tw::app::GameApp app(o);
    app.world().setWaitForWorkers(state.range(0) != 0);  // 0: as a window, workers beside the frames
    app.world().service<tw::prefs::IntStore>()->setInt("CareerMode", 1);
    if (const tw::Result<void> loaded = app.world().loadSceneNow("Loading"); !loaded) {
      // Timing the frames of a scene that never loaded would report a load that did not happen.
      state.ResumeTiming();
      state.SkipWithError(loaded.failure().detail.c_str());
      return;
    }
    state.ResumeTiming();

    double longest = 0, switchFrame = 0;
    int frames = 0;
    auto last = std::chrono::steady_clock::now();
    const auto start = last;
    while (app.world().activeScene().name() == "Loading" && frames < 100000) {
      app.world().runFrame(1.0 / 60.0);
      const auto now = std::chrono::steady_clock::now();
      const double took = std::chrono::duration<double>(now - last).count();
      // The frame that ends on the new scene carries the switch itself; it is counted apart.
      if (app.world().activeScene().name() == "Loading") longest = std::max(longest, took);
      else switchFrame = took;
      last = now;
      ++frames;
      // Pace the frames like a 60 Hz display, so the workers get the time a window gives them.
      const auto due = start + std::chrono::microseconds(16667 * frames);
      while (std::chrono::steady_clock::now() < due) {
      }
    }
    state.counters["longest_frame_ms"] = longest * 1000.0;
    state.counters["switch_frame_ms"] = switchFrame * 1000.0;
    if (auto* nav = app.world().system<tw::NavMeshSystem>()) {
      state.counters["mesh_ms"] = nav->lastBuildSeconds() * 1000.0;
      state.counters["mesh_cached"] = nav->loadedFromCache();
      state.counters["mesh_ready"] = nav->ready();
    }
    state.counters["frames_on_screen"] = frames;
    state.PauseTiming();
    std::filesystem::remove_all(content);
    state.ResumeTiming();
  }
}

void BM_LoadingCareerFromCache(benchmark::State& state) { LoadingScreenFrames(state, false); }
void BM_LoadingCareerColdMesh(benchmark::State& state) { LoadingScreenFrames(state, true); }
// Argument 1 waits for every worker at once, as headless runs do: the frames that then stall
// show what the loading screen would do without the workers.
BENCHMARK(BM_LoadingCareerFromCache)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadingCareerColdMesh)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
