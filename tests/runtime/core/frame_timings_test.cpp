#include "runtime/core/frame_timings.h"

#include <gtest/gtest.h>

#include <vector>

#include "runtime/core/world.h"

namespace tw {
namespace {

// Closes one frame whose stages took the given milliseconds (through add, so no clock).
void frame(FrameTimings& t, uint64_t n, float physicsMs, float idleMs = 0) {
  ASSERT_TRUE(t.begin(n));
  t.add(FrameStage::Physics, physicsMs);
  t.add(FrameStage::Idle, idleMs);
  t.end();
}

TEST(FrameTimings, TheRingKeepsTheLatestFramesOldestFirst) {
  FrameTimings t;
  const std::size_t total = FrameTimings::kCapacity + 25;
  for (std::size_t i = 1; i <= total; ++i) frame(t, i, static_cast<float>(i));
  ASSERT_EQ(t.size(), FrameTimings::kCapacity);
  EXPECT_EQ(t.at(0).frame, total - FrameTimings::kCapacity + 1);
  EXPECT_EQ(t.latest()->frame, total);
  for (std::size_t i = 1; i < t.size(); ++i) ASSERT_EQ(t.at(i).frame, t.at(i - 1).frame + 1) << i;
}

TEST(FrameTimings, PercentilesUseNearestRankAndBusyLeavesTheCapWaitOut) {
  FrameTimings t;
  // 1..100 ms of work, each frame also waiting 5 ms for the cap.
  for (int i = 1; i <= 100; ++i) frame(t, static_cast<uint64_t>(i), static_cast<float>(i), 5.0f);
  const FrameSummary s = t.summary();
  EXPECT_EQ(s.frames, 100u);
  EXPECT_FLOAT_EQ(s.busy.p50, 50.0f);
  EXPECT_FLOAT_EQ(s.busy.p99, 99.0f);
  EXPECT_FLOAT_EQ(s.busy.max, 100.0f);
  EXPECT_FLOAT_EQ(s.stages[static_cast<std::size_t>(FrameStage::Idle)].p99, 5.0f);
  struct Case {
    std::vector<float> values;
    float p, expected;
  } cases[] = {{{}, 50, 0}, {{7}, 99, 7}, {{3, 1, 2}, 50, 2}, {{4, 1, 3, 2}, 50, 2}, {{4, 1, 3, 2}, 100, 4}};
  for (Case& c : cases) EXPECT_FLOAT_EQ(percentile(c.values.data(), c.values.size(), c.p), c.expected);
}

TEST(FrameTimings, AnOpenFrameIsOwnedByWhoeverOpenedIt) {
  // A window loop opens the frame before the world's own step: the world must neither open a
  // second one nor close the loop's, so the loop's stages land in the same sample.
  World world;
  FrameTimings& t = world.frameTimings();
  ASSERT_TRUE(t.begin(world.time().frame + 1));
  t.add(FrameStage::Input, 2.0f);
  world.runFrame(1.0 / 60);
  EXPECT_TRUE(t.open());
  EXPECT_EQ(t.size(), 0u);
  t.add(FrameStage::Swap, 3.0f);
  t.end();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_GE(t.latest()->ms[static_cast<std::size_t>(FrameStage::Input)], 2.0f);
  EXPECT_GE(t.latest()->ms[static_cast<std::size_t>(FrameStage::Swap)], 3.0f);
  // Alone, the world opens and closes its frames itself.
  world.runFrame(1.0 / 60);
  EXPECT_EQ(t.size(), 2u);
  EXPECT_FALSE(t.open());
}

}  // namespace
}  // namespace tw
