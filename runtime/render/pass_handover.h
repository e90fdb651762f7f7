#pragma once
// Mesa's software rasteriser starts filling a pass's pixels only once the pass is handed to its
// raster threads (at a flush, a change of target or the swap); until then this thread transforms
// and bins every draw alone while they wait, and afterwards waits on them while they fill. Handing
// a long pass over in pieces of a few thousand triangles lets them fill the first pieces while
// the rest is still being set up. The pieces change nothing in the picture. A GPU's driver
// schedules its own work, so there a pass goes over whole (pieces of 0).
#include <string_view>

namespace tw {

class PassHandover {
 public:
  // The desktop's piece for a GL renderer string: a few thousand triangles on a software
  // rasteriser with up to 8 raster threads (with more, the pieces cost more than they gain), 0 on
  // a GPU.
  static long pieceFor(std::string_view glRenderer);

  // Triangles a piece holds before it is handed over; 0: never mid-pass.
  explicit PassHandover(long trianglesPerPiece) : perPiece_(trianglesPerPiece) {}
  // After each draw of a pass.
  void drew(long triangles);

 private:
  long perPiece_;
  long pending_ = 0;
};

}  // namespace tw
