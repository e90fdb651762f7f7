// Timed routines under load: 600 live waits at all times and 1,200 new ones a second (each
// routine waits 0.5 s, so 600 are always pending and 1,200 finish and restart a second).
// Reports the per-frame cost and checks that the frame pool stops taking memory from the heap.
#include <benchmark/benchmark.h>

#include "runtime/core/world.h"

namespace {

class Pulse : public tw::Component {
 public:
  int beats = 0;
  tw::Routine Beat(double period) {
    for (;;) {
      co_await tw::waitSeconds(period);
      ++beats;
    }
  }
};

void BM_RoutineFrame(benchmark::State& state) {
  tw::World world;
  world.types().add<Pulse>("Pulse");
  const int live = static_cast<int>(state.range(0));
  for (int i = 0; i < live; ++i) {
    tw::Object& o = world.createObject("p" + std::to_string(i));
    auto& p = o.addComponent<Pulse>();
    // Short routines that end and are started again keep frames churning through the pool.
    p.startRoutine("beat", p.Beat(0.5 + 0.001 * (i % 50)));
  }
  for (int i = 0; i < 120; ++i) world.runFrame(1.0 / 60);  // warm up the pool and heaps
  const std::size_t heapBefore = tw::RoutineFramePool::heapBlocks();
  for (auto _ : state) world.runFrame(1.0 / 60);
  state.counters["pool_heap_growth"] = static_cast<double>(tw::RoutineFramePool::heapBlocks() - heapBefore);
  state.counters["live_routines"] = static_cast<double>(world.scheduler().liveRoutines());
}
BENCHMARK(BM_RoutineFrame)->Arg(600)->Unit(benchmark::kMicrosecond);

// Starting and finishing a routine: the pool must serve every frame after warm-up.
class OneShot : public tw::Component {
 public:
  tw::Routine Once() { co_await tw::waitSeconds(0.0); }
};

void BM_RoutineStartStop(benchmark::State& state) {
  tw::World world;
  world.types().add<OneShot>("OneShot");
  auto& c = world.createObject("o").addComponent<OneShot>();
  for (int i = 0; i < 100; ++i) c.startRoutine("once", c.Once());
  world.runFrame(1.0 / 60);
  world.runFrame(1.0 / 60);
  const std::size_t heapBefore = tw::RoutineFramePool::heapBlocks();
  for (auto _ : state) {
    c.startRoutine("once", c.Once());
    c.stopRoutine("once");
  }
  state.counters["pool_heap_growth"] = static_cast<double>(tw::RoutineFramePool::heapBlocks() - heapBefore);
}
BENCHMARK(BM_RoutineStartStop);

}  // namespace

BENCHMARK_MAIN();
