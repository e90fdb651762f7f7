#pragma once
// Counts heap allocations of the whole program: linked into test and benchmark programs only
// (never the game), it replaces the global operator new. Code under measurement reads the
// count before and after; the difference is what it allocated.
#include <cstdint>

namespace tw::heap {

uint64_t allocations();   // operator new calls since the program started
bool counting();          // false in a program built without the replacement
// While on, every allocation writes its call stack to standard error (to find the allocator).
void traceAllocations(bool on);

}  // namespace tw::heap
