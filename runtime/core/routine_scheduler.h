#pragma once
// Runs timed routines and delayed calls of named handlers for one world.
#include <cstdint>
#include <functional>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/routine.h"
#include "runtime/core/time.h"

namespace tw {

class Component;

class RoutineScheduler {
 public:
  using HandlerCall = std::function<void(Component&, std::string_view handler)>;
  using Warn = std::function<void(std::string_view)>;

  // `warn` hears about refused waits and calls (a NaN or infinite delay).
  RoutineScheduler(const Time& time, HandlerCall callHandler, Warn warn = {});
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine at once up to its first wait, as a call would.
  void start(Component& owner, std::string_view name, Routine routine);
  // Stops every routine of `owner` with that name; stopping none does nothing.
  void stop(Component& owner, std::string_view name);
  void stopAll(Component& owner);
  bool isRunning(const Component& owner, std::string_view name) const;

  // Calls the owner's handler `name` after `delay` seconds of game time.
  void invoke(Component& owner, std::string_view handler, double delay);
  // Cancels the owner's pending calls of `handler` (all of them when empty).
  void cancelInvoke(Component& owner, std::string_view handler = {});
  bool isInvoking(const Component& owner, std::string_view handler) const;

  // Forgets everything the owner has scheduled (its object is being removed).
  void forget(Component& owner);

  // Resumes waits that are over and runs the delayed calls that are due.
  void runDue();

  std::size_t liveRoutines() const { return liveRoutines_; }
  std::size_t pendingInvokes() const { return liveInvokes_; }

  // Called by WaitAwaiter.
  void suspend(uint32_t slot, double seconds, Clock clock);

 private:
  struct Slot {
    Routine::Handle handle;
    Component* owner = nullptr;
    std::string name;
    uint32_t generation = 0;
    bool inUse = false;
    bool isInvoke = false;
    bool running = false;
    bool stopRequested = false;
  };
  struct Entry {
    double due;
    uint64_t seq;
    uint64_t frameQueued;
    uint32_t slot;
    uint32_t generation;
    bool operator>(const Entry& o) const { return due != o.due ? due > o.due : seq > o.seq; }
  };
  using Heap = std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>>;

  uint32_t allocSlot();
  void freeSlot(uint32_t slot);
  void release(uint32_t slot);  // stop now, or after the current resume returns
  void resume(uint32_t slot);
  void drain(Heap& heap, double now);
  void push(Heap& heap, double due, uint32_t slot);
  void refuse(const Component& owner, std::string_view what, std::string_view name, double seconds) const;

  const Time& time_;
  HandlerCall callHandler_;
  Warn warn_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<Entry> deferred_;
  Heap gameHeap_;
  Heap realHeap_;
  uint64_t seq_ = 0;
  std::size_t liveRoutines_ = 0;
  std::size_t liveInvokes_ = 0;
};

}  // namespace tw
