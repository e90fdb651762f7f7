// `perf`: the frame budget of the last frames kept (up to ten seconds), per stage.
#include <cmath>

#include "app/console/console.h"

namespace tw::console {
namespace {

// Turns one stage's figures into the object shared by the busy total and by every entry under
// "stages", all in milliseconds.
Json stageJson(const StageSummary& s) {
  // Widening to double before scaling keeps float noise out of the reply: a float near 16.6667
  // goes out as 16.667.
  auto round3 = [](float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; };
  return Json{{"p50", round3(s.p50)}, {"p99", round3(s.p99)}, {"mean", round3(s.mean)}, {"max", round3(s.max)}};
}

}  // namespace

void addPerfCommands(Console& console) {
  console.add("perf", "perf [clear]", [](Context& ctx, const Args& a) {
    FrameTimings& timings = ctx.world.frameTimings();
    if (a.size() == 1 && a[0] == "clear") {
      timings.clear();
      return Result::action();
    }
    if (a.size() != 0) return Result::fail("usage: perf [clear]");
    // Taken once, so all figures in the reply describe the same set of frames.
    const FrameSummary s = timings.summary();
    Json stages = Json::object();
    for (std::size_t i = 0; i < kFrameStageCount; ++i)
      stages[std::string(frameStageName(static_cast<FrameStage>(i)))] = stageJson(s.stages[i]);
    // Rates come from busy milliseconds: a median of 8 gives 1000 / 8 = 125. A median of 0 answers
    // 0 instead of dividing by it.
    const double fps = s.busy.p50 > 0 ? 1000.0 / static_cast<double>(s.busy.p50) : 0.0;
    const double low = s.busy.p99 > 0 ? 1000.0 / static_cast<double>(s.busy.p99) : 0.0;
    return Result::query(Json{{"frames", s.frames},
                              {"busy", stageJson(s.busy)},
                              {"fpsP50", std::round(fps * 10) / 10},
                              {"fps1PctLow", std::round(low * 10) / 10},
                              {"stages", stages}});
  });
}

}  // namespace tw::console
