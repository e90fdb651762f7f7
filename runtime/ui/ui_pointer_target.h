#pragma once
// A UI element a pointer can press: buttons, the flight stick, the steering wheel. The pointer
// router finds the topmost one under a press and sends it that pointer until it lifts, so
// several fingers can each hold their own element.
#include "runtime/core/world.h"

namespace tw {

class UiPointerTarget : public Component {
 public:
  // Whether a press may land on it now (shown, enabled, and whatever else the element needs).
  virtual bool acceptsPointer() const { return isActiveAndEnabled(); }
  virtual void pointerDown(int pointerId, Vec2 screen) = 0;
  virtual void pointerDrag(int /*pointerId*/, Vec2 /*screen*/) {}
  // `inside`: the pointer lifted over the element it pressed (a button's click).
  virtual void pointerUp(int pointerId, Vec2 screen, bool inside) = 0;
};

}  // namespace tw
