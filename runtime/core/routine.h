#pragma once
// Timed routines: C++20 coroutines owned by a component, started and stopped by name.
//
//   Routine StartSkyFly() { co_await waitSeconds(3); ...; co_await waitSeconds(0.1); ... }
//   startRoutine("StartSkyFly", StartSkyFly());
//
// Every wait names its clock: waitSeconds counts game time (frozen at time scale 0),
// waitRealSeconds counts real time. A wait started in frame k resumes after the per-frame
// steps of the first later frame whose clock has reached its end. Frames come from a pool so
// thousands of short waits a second cause no heap traffic.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>

namespace tw {

class RoutineScheduler;

// Free-list allocator for coroutine frames, in 64-byte size classes. It is an allocator, not
// game state: it holds no values a run can observe.
class RoutineFramePool {
 public:
  static void* allocate(std::size_t bytes);
  static void release(void* p, std::size_t bytes) noexcept;
  static std::size_t heapBlocks();  // blocks ever taken from the heap (for benchmarks)
};

enum class Clock : uint8_t { Game, Real };

class Routine {
 public:
  struct promise_type {
    RoutineScheduler* scheduler = nullptr;
    uint32_t slot = 0;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    static void* operator new(std::size_t n) { return RoutineFramePool::allocate(n); }
    static void operator delete(void* p, std::size_t n) noexcept { RoutineFramePool::release(p, n); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  Handle release() { Handle h = handle_; handle_ = {}; return h; }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

struct WaitAwaiter {
  double seconds;
  Clock clock;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Wait in game time.
inline WaitAwaiter waitSeconds(double s) { return {s, Clock::Game}; }
// Wait in real time: runs on while the time scale is 0.
inline WaitAwaiter waitRealSeconds(double s) { return {s, Clock::Real}; }
// Resume in the next frame.
inline WaitAwaiter nextFrame() { return {0.0, Clock::Real}; }

}  // namespace tw
