#include "runtime/render/pass_handover.h"

#include "runtime/render/gl.h"
#include "runtime/render/graphics_quality.h"

namespace tw {

long PassHandover::pieceFor(std::string_view glRenderer) {
#ifdef __EMSCRIPTEN__
  (void)glRenderer;
  return 0;
#else
  // Measured on "Main" at medium (about 12,600 triangles in its scene pass): pieces of 1,500,
  // 3,000 and 6,000 gave x1.03, x1.08 and x1.04 against none.
  return isSoftwareRasteriser(glRenderer) ? 3000 : 0;
#endif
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
