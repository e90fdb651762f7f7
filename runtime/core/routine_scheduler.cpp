#include "runtime/core/routine_scheduler.h"

#include <cassert>
#include <cmath>

#include "runtime/core/component.h"
#include "runtime/core/object.h"
#include "runtime/core/reflection.h"

namespace tw {
namespace {
// Clocks accumulate frame times; a wait that ends exactly on a frame boundary must not slip a
// frame because of rounding.
constexpr double kClockSlack = 1e-9;
}  // namespace

RoutineScheduler::RoutineScheduler(const Time& time, HandlerCall callHandler, Warn warn)
    : time_(time), callHandler_(std::move(callHandler)), warn_(std::move(warn)) {}

// A NaN due time compares false with everything and breaks the heap's order, so other
// components' waits would never come due; an infinite one never ends and holds its slot forever.
void RoutineScheduler::refuse(const Component& owner, std::string_view what, std::string_view name,
                              double seconds) const {
  if (!warn_) return;
  warn_(std::string(what) + " '" + std::string(name) + "' of " + owner.type().name + " on " + owner.object().path() +
        " asked for " + std::to_string(seconds) + " s; a wait must be a finite number of seconds");
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& s : slots_)
    if (s.inUse && s.handle) s.handle.destroy();
}

uint32_t RoutineScheduler::allocSlot() {
  uint32_t i;
  if (!freeSlots_.empty()) {
    i = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    i = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
    // Room for every slot to be free at once: freeing one never allocates.
    freeSlots_.reserve(slots_.capacity());
  }
  slots_[i].inUse = true;
  return i;
}

void RoutineScheduler::freeSlot(uint32_t i) {
  Slot& s = slots_[i];
  if (s.handle) {
    s.handle.destroy();
    --liveRoutines_;
  } else if (s.isInvoke) {
    --liveInvokes_;
  }
  s.handle = {};
  s.owner = nullptr;
  s.name.clear();
  s.inUse = s.isInvoke = s.running = s.stopRequested = false;
  ++s.generation;  // entries still in a heap now read as stale
  freeSlots_.push_back(i);
}

void RoutineScheduler::release(uint32_t i) {
  if (slots_[i].running)
    slots_[i].stopRequested = true;  // a routine stopping itself: finish the resume first
  else
    freeSlot(i);
}

void RoutineScheduler::start(Component& owner, std::string_view name, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return;
  const uint32_t i = allocSlot();
  Slot& s = slots_[i];
  s.handle = h;
  s.owner = &owner;
  s.name.assign(name);
  h.promise().scheduler = this;
  h.promise().slot = i;
  ++liveRoutines_;
  resume(i);
}

void RoutineScheduler::resume(uint32_t i) {
  Routine::Handle h = slots_[i].handle;
  slots_[i].running = true;
  h.resume();
  // slots_ may have grown during the resume; index again.
  Slot& s = slots_[i];
  s.running = false;
  if (s.stopRequested || h.done()) freeSlot(i);
}

void RoutineScheduler::suspend(uint32_t slot, double seconds, Clock clock) {
  if (!std::isfinite(seconds)) {
    Slot& s = slots_[slot];
    refuse(*s.owner, "routine", s.name, seconds);
    s.stopRequested = true;  // ended once its resume returns
    return;
  }
  if (seconds < 0) seconds = 0;
  if (clock == Clock::Game)
    push(gameHeap_, time_.gameTime + seconds, slot);
  else
    push(realHeap_, time_.realTime + seconds, slot);
}

void RoutineScheduler::push(Heap& heap, double due, uint32_t slot) {
  heap.push(Entry{due, seq_++, time_.frame, slot, slots_[slot].generation});
}

void RoutineScheduler::stop(Component& owner, std::string_view name) {
  for (uint32_t i = 0; i < slots_.size(); ++i) {
    const Slot& s = slots_[i];
    if (s.inUse && !s.isInvoke && s.owner == &owner && s.name == name) release(i);
  }
}

void RoutineScheduler::stopAll(Component& owner) {
  for (uint32_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].inUse && !slots_[i].isInvoke && slots_[i].owner == &owner) release(i);
}

bool RoutineScheduler::isRunning(const Component& owner, std::string_view name) const {
  for (const Slot& s : slots_)
    if (s.inUse && !s.isInvoke && !s.stopRequested && s.owner == &owner && s.name == name) return true;
  return false;
}

void RoutineScheduler::invoke(Component& owner, std::string_view handler, double delay) {
  if (!std::isfinite(delay)) {
    refuse(owner, "delayed call", handler, delay);
    return;
  }
  const uint32_t i = allocSlot();
  Slot& s = slots_[i];
  s.owner = &owner;
  s.name.assign(handler);
  s.isInvoke = true;
  ++liveInvokes_;
  push(gameHeap_, time_.gameTime + (delay < 0 ? 0 : delay), i);
}

void RoutineScheduler::cancelInvoke(Component& owner, std::string_view handler) {
  for (uint32_t i = 0; i < slots_.size(); ++i) {
    const Slot& s = slots_[i];
    if (s.inUse && s.isInvoke && s.owner == &owner && (handler.empty() || s.name == handler)) freeSlot(i);
  }
}

bool RoutineScheduler::isInvoking(const Component& owner, std::string_view handler) const {
  for (const Slot& s : slots_)
    if (s.inUse && s.isInvoke && s.owner == &owner && s.name == handler) return true;
  return false;
}

void RoutineScheduler::forget(Component& owner) {
  for (uint32_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].inUse && slots_[i].owner == &owner) release(i);
}

void RoutineScheduler::drain(Heap& heap, double now) {
  while (!heap.empty() && heap.top().due <= now + kClockSlack) {
    const Entry e = heap.top();
    heap.pop();
    Slot& s = slots_[e.slot];
    if (!s.inUse || s.generation != e.generation) continue;
    if (e.frameQueued >= time_.frame) {  // started this frame: the earliest resume is the next one
      deferred_.push_back(e);
      continue;
    }
    if (s.isInvoke) {
      Component* owner = s.owner;
      std::string name = std::move(s.name);
      freeSlot(e.slot);
      callHandler_(*owner, name);
    } else {
      resume(e.slot);
    }
  }
  for (const Entry& e : deferred_) heap.push(e);
  deferred_.clear();
}

void RoutineScheduler::runDue() {
  drain(gameHeap_, time_.gameTime);
  drain(realHeap_, time_.realTime);
}

}  // namespace tw
