#include "runtime/ui/menu_held_direction.h"

#include <algorithm>
#include <cmath>

namespace tw {

Vec2 MenuHeldDirection::stickDirection(Vec2 stick) const {
  const Vec2 menu{stick.x, -stick.y};  // the stick's up is the screen's up, y down on screen
  // Held already: kept while the stick stays out along that direction.
  if (held_ != Vec2(0.0f) && menu.x * held_.x + menu.y * held_.y >= kRelease) return held_;
  const float ax = std::abs(menu.x), ay = std::abs(menu.y);
  if (std::max(ax, ay) < kEngage) return Vec2(0.0f);
  return ax >= ay ? Vec2(menu.x > 0 ? 1.0f : -1.0f, 0.0f) : Vec2(0.0f, menu.y > 0 ? 1.0f : -1.0f);
}

Vec2 MenuHeldDirection::update(Vec2 held, float seconds, bool firstMoveDone) {
  if (held != held_) {
    held_ = held;
    untilNext_ = kFirstRepeat;
    return firstMoveDone ? Vec2(0.0f) : held;
  }
  if (held == Vec2(0.0f)) return held;
  untilNext_ -= seconds;
  if (untilNext_ > 0.0f) return Vec2(0.0f);
  // One move a call at most, and a long stall starts the clock again rather than scrolling
  // through the menu on the frames after it.
  untilNext_ = untilNext_ < -kRepeatEvery ? kRepeatEvery : untilNext_ + kRepeatEvery;
  return held;
}

}  // namespace tw
