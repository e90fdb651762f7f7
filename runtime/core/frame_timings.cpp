/*
 * Measures a frame by charging each stage with the time since the previous mark, then keeps the
 * closed frame in a ring for the summaries. The calls go begin, marks, end; outside an open frame
 * mark, add and end do nothing. Time after the last mark is charged to no stage.
 */
#include "runtime/core/frame_timings.h"

#include <algorithm>
#include <cmath>

namespace tw {

std::string_view frameStageName(FrameStage s) {
  switch (s) {
    case FrameStage::Input: return "input";
    case FrameStage::Physics: return "physics";
    case FrameStage::Frame: return "frame";
    case FrameStage::AfterFrame: return "after";
    case FrameStage::Render: return "render";
    case FrameStage::Ui: return "ui";
    case FrameStage::Swap: return "swap";
    case FrameStage::Idle: return "idle";
    case FrameStage::Count: break;
  }
  return "?";
}

float FrameSample::busyMs() const {
  float sum = 0;
  for (std::size_t i = 0; i < kFrameStageCount; ++i)
    if (i != static_cast<std::size_t>(FrameStage::Idle)) sum += ms[i];
  return sum;
}

bool FrameTimings::begin(uint64_t frame) {
  // A nested caller gets false and must leave end() to whoever opened the frame.
  if (open_) return false;
  open_ = true;
  current_ = {};
  current_.frame = frame;
  last_ = Clock::now();
  return true;
}

void FrameTimings::mark(FrameStage stage) {
  if (!open_) return;
  const Clock::time_point now = Clock::now();
  current_.ms[static_cast<std::size_t>(stage)] += std::chrono::duration<float, std::milli>(now - last_).count();
  last_ = now;
}

void FrameTimings::add(FrameStage stage, double ms) {
  if (open_) current_.ms[static_cast<std::size_t>(stage)] += static_cast<float>(ms);
}

void FrameTimings::end() {
  if (!open_) return;
  open_ = false;
  ring_[head_] = current_;
  head_ = (head_ + 1) % kCapacity;
  count_ = std::min(count_ + 1, kCapacity);
  if (sink_) sink_(current_);
}

const FrameSample& FrameTimings::at(std::size_t i) const {
  // The capacity is added first so the unsigned subtraction cannot wrap: with head_ 5 and a full
  // ring, 5 + 600 - 600 gives slot 5, the next to be overwritten.
  const std::size_t oldest = (head_ + kCapacity - count_) % kCapacity;
  return ring_[(oldest + i) % kCapacity];
}

float percentile(float* values, std::size_t n, float p) {
  if (n == 0) return 0;
  // For 5 values and p 50, ceil(2.5) is rank 3, index 2. The clamp lifts p 0 from rank 0 to 1.
  auto rank = static_cast<std::size_t>(std::ceil(p / 100.0f * static_cast<float>(n)));
  rank = std::clamp<std::size_t>(rank, 1, n) - 1;
  std::nth_element(values, values + rank, values + n);
  return values[rank];
}

namespace {

template <class Value>
StageSummary summarise(float* scratch, std::size_t n, Value value) {
  StageSummary s;
  double sum = 0;
  for (std::size_t i = 0; i < n; ++i) {
    scratch[i] = value(i);
    sum += scratch[i];
    s.max = std::max(s.max, scratch[i]);
  }
  s.mean = n ? static_cast<float>(sum / static_cast<double>(n)) : 0.0f;
  // Each percentile call only reorders scratch, so the second still sees the same values.
  s.p50 = percentile(scratch, n, 50);
  s.p99 = percentile(scratch, n, 99);
  return s;
}

}  // namespace

FrameSummary FrameTimings::summary() const {
  FrameSummary out;
  out.frames = count_;
  // All summaries share scratch_, so despite being const this must not run on two threads at once.
  out.busy = summarise(scratch_.data(), count_, [this](std::size_t i) { return at(i).busyMs(); });
  for (std::size_t s = 0; s < kFrameStageCount; ++s)
    out.stages[s] = summarise(scratch_.data(), count_, [this, s](std::size_t i) { return at(i).ms[s]; });
  return out;
}

}  // namespace tw
