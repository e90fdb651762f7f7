#include "runtime/core/routine.h"

#include <array>
#include <new>

#include "runtime/core/routine_scheduler.h"

namespace tw {
namespace {

constexpr std::size_t kClassBytes = 64;
constexpr std::size_t kClasses = 16;  // pooled frames up to 1 KiB

struct FreeBlock {
  FreeBlock* next;
};

// One pool per thread, so worlds on different threads never contend for it. A pool is a cache of
// free memory and holds no game state; its blocks go back to the heap when its thread ends.
struct PoolState {
  std::array<FreeBlock*, kClasses> heads{};
  std::size_t heapBlocks = 0;
  PoolState() = default;
  PoolState(const PoolState&) = delete;
  PoolState& operator=(const PoolState&) = delete;
  ~PoolState() {
    for (FreeBlock* b : heads)
      while (b) {
        FreeBlock* next = b->next;
        ::operator delete(b);
        b = next;
      }
  }
};

PoolState& pool() {
  thread_local PoolState state;
  return state;
}

std::size_t classOf(std::size_t bytes) { return (bytes + kClassBytes - 1) / kClassBytes - 1; }

}  // namespace

void* RoutineFramePool::allocate(std::size_t bytes) {
  const std::size_t c = classOf(bytes);
  if (c >= kClasses) return ::operator new(bytes);
  PoolState& p = pool();
  if (FreeBlock* b = p.heads[c]) {
    p.heads[c] = b->next;
    return b;
  }
  ++p.heapBlocks;
  return ::operator new((c + 1) * kClassBytes);
}

void RoutineFramePool::release(void* ptr, std::size_t bytes) noexcept {
  const std::size_t c = classOf(bytes);
  if (c >= kClasses) {
    ::operator delete(ptr);
    return;
  }
  PoolState& p = pool();
  auto* b = static_cast<FreeBlock*>(ptr);
  b->next = p.heads[c];
  p.heads[c] = b;
}

std::size_t RoutineFramePool::heapBlocks() { return pool().heapBlocks; }

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void WaitAwaiter::await_suspend(Routine::Handle h) const {
  auto& promise = h.promise();
  promise.scheduler->suspend(promise.slot, seconds, clock);
}

}  // namespace tw
