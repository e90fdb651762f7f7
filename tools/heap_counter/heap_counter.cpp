/*
 * Replaces the global operator new and delete with versions built on the C allocator. The new
 * forms go through `allocate` or `allocateAligned`, which raise one shared atomic counter before
 * asking for memory, so a failed request is counted too. The functions in tw::heap read that
 * counter and switch the stack trace.
 */
#include "tools/heap_counter/heap_counter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<uint64_t> gAllocations{0};
std::atomic<bool> gTrace{false};
// Set while this thread writes a stack: if `backtrace` itself allocates through operator new, the
// nested call returns at once instead of recursing.
thread_local bool tInTrace = false;

void trace() {
  if (!gTrace.load(std::memory_order_relaxed) || tInTrace) return;
  tInTrace = true;
  void* frames[24];
  const int n = backtrace(frames, 24);
  static const char kLine[] = "---- allocation\n";
  (void)!write(STDERR_FILENO, kLine, sizeof kLine - 1);
  backtrace_symbols_fd(frames, n, STDERR_FILENO);
  tInTrace = false;
}

void* allocate(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  trace();
  // Zero bytes are asked for as one, since malloc(0) may return null, which would be taken here
  // for exhausted memory.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  const auto a = static_cast<std::size_t>(align);
  // Rounds up to a multiple of the alignment, as aligned_alloc expects: 20 bytes at 16 give 35 /
  // 16 * 16 = 32.
  const std::size_t rounded = (size + a - 1) / a * a;
  if (void* p = std::aligned_alloc(a, rounded ? rounded : a)) return p;
  throw std::bad_alloc();
}

}  // namespace

namespace tw::heap {
uint64_t allocations() { return gAllocations.load(std::memory_order_relaxed); }
bool counting() { return true; }
void traceAllocations(bool on) { gTrace.store(on, std::memory_order_relaxed); }
}  // namespace tw::heap

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t a) { return allocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return allocateAligned(size, a); }
// Blocks from malloc and aligned_alloc both go back through free, so the forms below ignore size
// and alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
