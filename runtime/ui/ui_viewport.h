#pragma once
// The size of the screen the UI is laid out on, in pixels. The window loop keeps it equal to the
// drawable size; headless runs and tests set any size (1280x720 when nobody sets one).
// Whoever knows the language sets its reading direction; menus mirror for right-to-left.
#include "runtime/core/world.h"

namespace tw {

struct UiViewport {
  Vec2 size{1280.0f, 720.0f};
  bool rightToLeft = false;  // the language shown reads from the right
};

inline Vec2 viewportSize(const World& world) {
  const UiViewport* v = world.service<UiViewport>();
  return v ? v->size : UiViewport{}.size;
}

inline bool readsRightToLeft(const World& world) {
  const UiViewport* v = world.service<UiViewport>();
  return v && v->rightToLeft;
}

}  // namespace tw
