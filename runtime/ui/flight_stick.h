#pragma once
// An on-screen flight stick: a knob that follows a finger within a circle and springs back to
// the centre when released. Keys, a pad or the console move the same knob through setShown, so
// the picture always shows the stick the plane is flying with.
#include <optional>

#include "runtime/core/world.h"
#include "runtime/ui/ui_pointer_target.h"

namespace tw {

class FlightStick : public UiPointerTarget {
 public:
  Ref<Object> knob;     // moved in its local x and y
  float travel = 60.0f;  // radius the knob may move, in the knob's local (reference) units
  // Optional picture of the knob, moved over its own radius: lets a game read small knob
  // deflections (turn rates) while the player sees a stick of a comfortable size.
  Ref<Object> display;
  float displayTravel = 60.0f;

  // The stick as the finger holds it, x right and y up in [-1,1] inside the unit circle;
  // nullopt when no finger holds it.
  std::optional<Vec2> dragValue() const { return drag_; }
  // Places the knob for a stick value (clamped to the unit circle). While a finger holds the
  // stick the finger wins.
  void setShown(Vec2 value);
  Vec2 shown() const { return shown_; }

  void pointerDown(int pointerId, Vec2 screen) override;
  void pointerDrag(int pointerId, Vec2 screen) override;
  void pointerUp(int pointerId, Vec2 screen, bool inside) override;
  void onDisable() override;

 private:
  void place(Vec2 value);
  Vec2 valueAt(Vec2 screen) const;

  std::optional<Vec2> drag_;
  Vec2 shown_{0.0f};
};

// Clamps to the unit circle (a diagonal key press is not faster than a straight one).
Vec2 clampToUnitCircle(Vec2 v);

void registerFlightStickType(TypeRegistry& types);

}  // namespace tw
