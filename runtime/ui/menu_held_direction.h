#pragma once
// A direction held on a menu: the pad's left stick pushed out of its dead zone, or an arrow or
// d-pad button kept down. Like a held key in a text field, it moves the focus once at first,
// then, after a pause, again and again while it is held. Real time: a frozen game's menus move.
#include "runtime/math/math.h"

namespace tw {

class MenuHeldDirection {
 public:
  static constexpr float kFirstRepeat = 0.4f;  // seconds held before the first repeat
  static constexpr float kRepeatEvery = 0.15f; // seconds between repeats after it
  // The stick: it counts as pushed past kEngage along its larger axis, and as let go once that
  // axis falls below kRelease, so a stick resting near the threshold does not flicker.
  static constexpr float kEngage = 0.5f;
  static constexpr float kRelease = 0.35f;

  // The menu direction (x right, y down; one axis, unit length, or zero) the stick holds now,
  // given the stick as a pad reports it (x right, y up).
  Vec2 stickDirection(Vec2 stick) const;

  // Feeds what is held now and the seconds since the last call; returns the direction to move
  // the focus by now, or zero. A new direction moves at once unless `firstMoveDone` (a key whose
  // press already moved the focus); the same direction held moves on the repeat clock.
  Vec2 update(Vec2 held, float seconds, bool firstMoveDone = false);

  // The next repeat waits the full pause again (a new screen under a stick still held).
  void restartPause() { untilNext_ = kFirstRepeat; }
  Vec2 held() const { return held_; }

 private:
  Vec2 held_{0.0f};
  float untilNext_ = 0.0f;
};

}  // namespace tw
