#include "runtime/render/pass_handover.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

#include "runtime/render/gl.h"
#include "runtime/render/graphics_quality.h"

namespace tw {
namespace {

int llvmpipeThreads() {
  // Mesa's own default is one raster thread per processor; LP_NUM_THREADS overrides it.
  if (const char* set = std::getenv("LP_NUM_THREADS")) {
    char* end = nullptr;
    const long n = std::strtol(set, &end, 10);
    if (end != set && *end == 0 && n >= 0) return static_cast<int>(n);
  }
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace

long PassHandover::pieceFor(std::string_view glRenderer) {
  // Measured on "Main" at medium (about 12,600 triangles in its scene pass) against whole passes,
  // interleaved runs: with 2 raster threads pieces of 1,500, 3,000 and 6,000 triangles gave
  // x1.03, x1.08 and x1.04 (3,000 again: x1.14, "CareerMode" x1.06); with 6 threads x1.08; with
  // 15, x0.98 and lower 1% lows: there the threads fill so fast that each piece's start and end
  // costs more than the overlap gains.
  constexpr int kMostThreadsHelped = 8;
  if (!isSoftwareRasteriser(glRenderer)) return 0;
  return llvmpipeThreads() <= kMostThreadsHelped ? 3000 : 0;
}

void PassHandover::drew(long triangles) {
  if (perPiece_ <= 0) return;
  pending_ += triangles;
  if (pending_ < perPiece_) return;
  // A flush queues the piece for the raster threads without waiting for them.
  glFlush();
  pending_ = 0;
}

}  // namespace tw
