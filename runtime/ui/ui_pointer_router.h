#pragma once
// Pointer presses on the UI: a press goes to the topmost shown, usable element whose rectangle
// contains it, and that element keeps the pointer (by id) until it lifts. Mouse, touch and the
// console's click all come through here, so they hit exactly what a finger would.
#include <map>

#include "runtime/core/world.h"
#include "runtime/ui/ui_pointer_target.h"

namespace tw {

// The topmost element under `screen` that accepts a press, or nullptr.
UiPointerTarget* hitTest(const World& world, Vec2 screen);

class UiPointerRouter {
 public:
  // Returns the element the press landed on (nullptr: it fell through to the game).
  UiPointerTarget* down(World& world, int pointerId, Vec2 screen);
  void move(World& world, int pointerId, Vec2 screen);
  void up(World& world, int pointerId, Vec2 screen);
  // Lifts every pointer without clicking (focus lost, scene changed).
  void cancelAll();

  UiPointerTarget* captured(int pointerId) const;
  bool anyCaptures(const UiPointerTarget& target) const;

 private:
  std::map<int, Ref<UiPointerTarget>> captures_;
};

}  // namespace tw
