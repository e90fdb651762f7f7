#pragma once
// Where each frame's time goes: the frame is split into stages, timed with a steady clock, and
// the last frames are kept in a fixed ring (no allocation once made). The world times its own
// stages; a window loop opens the frame earlier (event polling is input) and adds the HUD and
// the swap before it closes it. Readers: the F2 graph, the console's `perf`, --frame-report.
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace tw {

enum class FrameStage : uint8_t {
  Input,       // window events and the systems' input step
  Physics,     // physics steps with the components' physics steps
  Frame,       // start-ups, per-frame steps, routines and animation
  AfterFrame,  // after-frame steps, removals and scene switches
  Render,      // 3D view and visibility
  Ui,          // the HUD over it
  Swap,        // handing the picture to the display
  Idle,        // waiting for the frame-rate cap (not work)
  Count
};
constexpr std::size_t kFrameStageCount = static_cast<std::size_t>(FrameStage::Count);
std::string_view frameStageName(FrameStage s);

struct FrameSample {
  uint64_t frame = 0;
  std::array<float, kFrameStageCount> ms{};
  float busyMs() const;  // every stage but Idle
};

struct StageSummary {
  float p50 = 0, p99 = 0, mean = 0, max = 0;
};
struct FrameSummary {
  std::size_t frames = 0;
  StageSummary busy;  // the whole frame without Idle
  std::array<StageSummary, kFrameStageCount> stages{};
};

class FrameTimings {
 public:
  static constexpr std::size_t kCapacity = 600;  // ten seconds at 60 frames a second
  using Clock = std::chrono::steady_clock;

  // Opens a frame unless one is open; returns whether this call opened it (and must close it).
  bool begin(uint64_t frame);
  bool open() const { return open_; }
  // The time since the last mark (or the opening) goes to `stage`.
  void mark(FrameStage stage);
  // Adds a measured span to a stage without moving the mark.
  void add(FrameStage stage, double ms);
  // Closes the frame into the ring and hands it to the sink, if one is set.
  void end();

  std::size_t size() const { return count_; }
  // i = 0 is the oldest frame kept.
  const FrameSample& at(std::size_t i) const;
  const FrameSample* latest() const { return count_ ? &at(count_ - 1) : nullptr; }
  // Percentiles over the frames kept (no allocation).
  FrameSummary summary() const;
  void clear() { count_ = 0; head_ = 0; }

  // Called with every closed frame (e.g. a CSV writer); not called while empty.
  void setSink(std::function<void(const FrameSample&)> sink) { sink_ = std::move(sink); }

 private:
  std::array<FrameSample, kCapacity> ring_{};
  std::size_t head_ = 0, count_ = 0;
  FrameSample current_;
  Clock::time_point last_;
  bool open_ = false;
  std::function<void(const FrameSample&)> sink_;
  mutable std::array<float, kCapacity> scratch_{};
};

// Percentiles of a set of values (sorted in place): p in 0..100, nearest rank.
float percentile(float* values, std::size_t n, float p);

}  // namespace tw
