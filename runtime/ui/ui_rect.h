#pragma once
// Where a UI element sits: anchors on its parent's rectangle, a pivot, an offset and a size,
// in the canvas's reference units with y pointing up (anchor (0,0) is the bottom-left corner).
// The offset is the object's local position x and y, so moving the transform (a flight stick's
// knob) moves the element.
#include "runtime/core/world.h"

namespace tw {

class Canvas;

// A rectangle in screen pixels, y pointing down (as pointers and draw lists see the screen).
struct ScreenRect {
  Vec2 min{0.0f};
  Vec2 max{0.0f};
  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class UiRect : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  // Added to the span between the anchors: with both anchors equal it is the element's size;
  // with stretched anchors, negative values inset it.
  Vec2 size{100.0f, 100.0f};

  Vec2 anchoredPosition() const;
  void setAnchoredPosition(Vec2 p);

  // Rectangle in the canvas's reference units (y up, origin at the canvas's bottom-left).
  struct Local {
    Vec2 min{0.0f};
    Vec2 max{0.0f};
  };
  Local localRect(Vec2 screen) const;
  ScreenRect screenRect(Vec2 screen) const;
  ScreenRect screenRect() const;  // on the world's viewport
  // The nearest canvas above (or on) this object; nullptr: laid out on the bare screen at scale 1.
  const Canvas* canvas() const;
  float scale(Vec2 screen) const;
  // Laid out mirrored now: a mirroring canvas while the language reads from the right. Every
  // rectangle above comes out mirrored then, so drawing, hit tests and the key focus agree.
  bool mirrored() const;

 private:
  Local layoutRect(Vec2 screen) const;  // as written, before any mirroring
};

void registerUiRectType(TypeRegistry& types);

}  // namespace tw
