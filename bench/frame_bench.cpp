// The career scene headless, as the suite's P1, P3 (allocations), P4 and P7 (headless) figures:
// the scene's load time with its navigation mesh, whole-frame p50/p99 while the tank drives,
// heap allocations per steady frame, and the peak resident memory. Prints key=value lines.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/game_app.h"
#include "runtime/core/frame_timings.h"
#include "tools/heap_counter/heap_counter.h"

namespace {

void command(tw::app::GameApp& app, const char* line) {
  auto r = app.console().execute(line);
  if (!r || !r->ok) std::fprintf(stderr, "frame bench: '%s' failed: %s\n", line, r ? r->error.c_str() : "?");
}

}  // namespace

int main() {
  tw::app::RunOptions options;
  options.headless = true;
  options.memoryPrefs = true;
  options.scene = "";
  tw::app::GameApp app(options);
  command(app, "prefs set CareerMode 1");
  command(app, "prefs set ParkingPlace 1");

  const auto loadStart = std::chrono::steady_clock::now();
  const tw::Result<void> loaded = app.world().loadSceneNow("CareerMode");
  const double loadSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - loadStart).count();
  if (!loaded) {
    std::fprintf(stderr, "frame bench: %s\n", loaded.failure().detail.c_str());
    return 1;
  }
  command(app, "frames 2");
  command(app, "click /TargetCanvas/Panel/OK");
  command(app, "key W down");
  command(app, "frames 120");  // warm-up: caches filled, the tank under way

  constexpr int kFrames = 600;
  std::vector<float> ms;
  ms.reserve(kFrames);
  const uint64_t allocationsBefore = tw::heap::allocations();
  for (int i = 0; i < kFrames; ++i) {
    if (i == 300) command(app, "key A down");  // steering for the second half
    const auto t0 = std::chrono::steady_clock::now();
    const uint64_t a0 = tw::heap::allocations();
    app.runFrame();
    if (std::getenv("TW_FRAME_ALLOCS") && tw::heap::allocations() != a0)
      std::fprintf(stderr, "frame %d: %llu allocations\n", i, static_cast<unsigned long long>(tw::heap::allocations() - a0));
    ms.push_back(std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  const uint64_t allocations = tw::heap::allocations() - allocationsBefore;
  std::vector<float> sorted = ms;
  const float p50 = tw::percentile(sorted.data(), sorted.size(), 50);
  const float p99 = tw::percentile(sorted.data(), sorted.size(), 99);

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("career_load_s=%.3f\n", loadSeconds);
  std::printf("frame_p50_ms=%.3f\n", static_cast<double>(p50));
  std::printf("frame_p99_ms=%.3f\n", static_cast<double>(p99));
  // Event frames count too (a checkpoint, a sound, a collision); TW_FRAME_ALLOCS=1 lists them.
  std::printf("allocations_per_frame=%.2f\n", static_cast<double>(allocations) / kFrames);
  std::printf("peak_rss_mb=%.1f\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
  return 0;
}
