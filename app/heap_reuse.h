#pragma once
// How the windowed game's heap gives memory back to the system.

namespace tw::app {

// Keeps up to 32 MB freed at the top of the heap for the next allocations instead of returning
// it to the system at once. Mesa's software rasteriser allocates and frees its vertex buffers for
// every draw; with glibc's default the freed top went back each time and its pages were faulted
// in again on the next draw, about a thousand page faults a frame. Does nothing where the C
// library is not glibc.
void keepFreedHeapForReuse();

}  // namespace tw::app
