// The checkpoint symbols for the HUD and the target panel: a white silhouette with the icons'
// dark edge, which the game tints with the checkpoint's colour. The shapes match those inside
// the rings in the world (tools/citygen/checkpoint_symbol.cpp).
#include <cmath>

#include "tools/assetgen/audio/signal.h"
#include "tools/assetgen/pictures/drawing.h"
#include "tools/assetgen/pictures/pictures.h"

namespace tw::assetgen {
namespace {

const Rgba kInk = rgb8(28, 30, 36);
constexpr float kEdge = 9.0f;

std::vector<Vec2> outline_of(CheckpointSymbol s) {
  switch (s) {
    case CheckpointSymbol::circle: return arc_points({64, 64}, 46, 0, kTau, 64);
    case CheckpointSymbol::triangle: return {{64, 14}, {116, 104}, {12, 104}};
    case CheckpointSymbol::square: return {{22, 22}, {106, 22}, {106, 106}, {22, 106}};
    // Taller than wide, as in the world, so it never reads as a turned square.
    case CheckpointSymbol::diamond: return {{64, 8}, {104, 64}, {64, 120}, {24, 64}};
    case CheckpointSymbol::star: return star_points({64, 68}, 58, 0.42f);
    case CheckpointSymbol::cross:
      return {{48, 10}, {80, 10}, {80, 48}, {118, 48}, {118, 80}, {80, 80},
              {80, 118}, {48, 118}, {48, 80}, {10, 80}, {10, 48}, {48, 48}};
  }
  return {};
}

}  // namespace

Canvas draw_checkpoint_symbol(CheckpointSymbol symbol) {
  Canvas c(128, 128);
  // Nearly white, a little darker at the bottom: the tint keeps a hint of relief.
  fill_outlined(c, outline_of(symbol), linear_gradient({64, 8}, rgb8(255, 255, 255), {64, 120}, rgb8(214, 218, 226)),
                kInk, kEdge);
  return c;
}

}  // namespace tw::assetgen
