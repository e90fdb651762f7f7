// After warm-up a play frame allocates nothing on the heap: the career scene is driven headless
// through driving, take-off, flight, checkpoints and a landing, and every steady frame of each
// stretch is counted with the program-wide allocation counter.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "tools/heap_counter/heap_counter.h"

namespace tw::app {
namespace {

RunOptions headless() {
  RunOptions o;
  o.headless = true;
  o.memoryPrefs = true;
  o.scene = "";
  return o;
}

class FrameAllocationTest : public ::testing::Test {
 protected:
  FrameAllocationTest() : app(headless()) {}

  void command(const std::string& line) {
    auto r = app.console().execute(line);
    ASSERT_TRUE(r && r->ok) << line << ": " << (r ? r->error : "no result");
  }
  // Runs `frames` frames and returns how many allocated, with the worst count in `worst`.
  int framesThatAllocate(int frames, uint64_t& worst) {
    int allocating = 0;
    worst = 0;
    for (int i = 0; i < frames; ++i) {
      const uint64_t before = heap::allocations();
      app.runFrame();
      const uint64_t made = heap::allocations() - before;
      if (made > 0) ++allocating;
      worst = std::max(worst, made);
    }
    return allocating;
  }
  // A stretch of play: its first frames settle (a state change may fill a cache once), the
  // rest must not allocate.
  // `allowed` frames may allocate (see the gun below).
  void expectSteady(const char* stretch, int settle = 30, int steady = 90, int allowed = 0) {
    uint64_t worst = 0;
    framesThatAllocate(settle, worst);
    // TW_HEAP_TRACE=1 prints the call stack of every allocation in the steady frames.
    heap::traceAllocations(std::getenv("TW_HEAP_TRACE") != nullptr);
    const int allocating = framesThatAllocate(steady, worst);
    heap::traceAllocations(false);
    EXPECT_LE(allocating, allowed) << stretch << ": " << allocating << " of " << steady
                                   << " steady frames allocated (up to " << worst << " each)";
  }

  GameApp app;
};

TEST_F(FrameAllocationTest, SteadyPlayFramesAllocateNothing) {
  ASSERT_TRUE(heap::counting());
  command("prefs set CareerMode 1");
  command("prefs set ParkingPlace 1");
  command("load CareerMode");
  command("click /TargetCanvas/Panel/OK");
  command("frames 60");

  command("key W down");
  expectSteady("driving");
  command("key A down");
  expectSteady("driving and steering");
  command("key A up");

  // Through two checkpoints, then on.
  command("teleport tag:PlayerCar /CheckPoints/Level1/Checkpoint01");
  command("frames 10");
  command("teleport tag:PlayerCar /CheckPoints/Level1/Checkpoint04");
  expectSteady("after the checkpoints");

  command("click /HUD/PlaneButton");
  command("frames 60");
  command("key W up");
  command("stick 0 1");
  expectSteady("climbing out", 30, 30);
  command("stick 0.3 0");
  expectSteady("flying and turning");
  command("stick 0 -0.5");
  command("frames 240");
  command("stick 0 0");
  expectSteady("after the landing");

  // The gun held down: once the pools hold two seconds of bullets, shots reuse them, and the
  // frames between shots (bullets in flight, target search, the AI firing back) allocate
  // nothing. A reused bullet's body is registered with the physics again on its shot frame,
  // which still allocates: at most one frame per shot, ten in two seconds.
  command("key F down");
  expectSteady("firing the gun", 150, 120, 10);
  command("key F up");
}

}  // namespace
}  // namespace tw::app
