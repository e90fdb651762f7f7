#pragma once
// The root of a piece of UI. Layout is written in reference units (a 1280x720 screen by
// default); the canvas scales them to the real screen, blending between matching its width and
// its height so a HUD keeps its proportions on tall phones and wide monitors alike.
#include "runtime/core/world.h"

namespace tw {

class Canvas : public Component {
 public:
  Vec2 referenceResolution{1280.0f, 720.0f};
  float matchWidthOrHeight = 0.5f;  // 0: scale with the width, 1: with the height
  int sortOrder = 0;                // higher draws later, on top, and is hit first
  // A menu, laid out for reading: mirrored left to right when the language reads from the right
  // (anchors, positions and rows of buttons flipped, texts aligned to the other side). A HUD
  // keeps its layout: the pedals stay under the right thumb whatever the language.
  bool mirrorRightToLeft = false;

  // Screen pixels per reference unit for a viewport of `screen` pixels.
  float scaleFor(Vec2 screen) const;
};

void registerCanvasType(TypeRegistry& types);

}  // namespace tw
