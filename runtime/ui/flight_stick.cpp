/*
 * Turns pointer positions into a stick value and shows it by moving the knob and the optional
 * display. Pointer calls store the value as the drag and place it at once, while values from
 * elsewhere are ignored as long as a drag exists. Both routes clamp, so the shown value stays
 * inside the unit circle.
 */
#include "runtime/ui/flight_stick.h"

#include <cmath>

#include "runtime/ui/ui_rect.h"
#include "runtime/ui/ui_viewport.h"

namespace tw {

Vec2 clampToUnitCircle(Vec2 v) {
  // A NaN would pass the length test below unchanged and end up in the knob's transform.
  if (!std::isfinite(v.x) || !std::isfinite(v.y)) return Vec2{0.0f};
  const float len = glm::length(v);
  return len > 1.0f ? v / len : v;
}

void FlightStick::setShown(Vec2 value) {
  if (!drag_) place(value);
}

void FlightStick::place(Vec2 value) {
  shown_ = clampToUnitCircle(value);
  if (Object* k = knob.get()) {
    const Vec3 p = k->transform().localPosition();
    k->transform().setLocalPosition({shown_.x * travel, shown_.y * travel, p.z});
  }
  if (Object* d = display.get()) {
    const Vec3 p = d->transform().localPosition();
    d->transform().setLocalPosition({shown_.x * displayTravel, shown_.y * displayTravel, p.z});
  }
}

Vec2 FlightStick::valueAt(Vec2 screen) const {
  const UiRect* rect = object().getComponent<UiRect>();
  // Zero travel would divide by zero in the next step.
  if (!rect || travel <= 0.0f) return Vec2{0.0f};
  const Vec2 viewport = viewportSize(world());
  // Travel is scaled to screen pixels first: with travel 60 and scale 1.5, a finger 45 px right of
  // centre gives 45 / 90 = 0.5.
  const Vec2 fromCentre = (screen - rect->screenRect(viewport).center()) / (travel * rect->scale(viewport));
  return clampToUnitCircle({fromCentre.x, -fromCentre.y});  // screen y points down, the stick's up
}

void FlightStick::pointerDown(int pointerId, Vec2 screen) { pointerDrag(pointerId, screen); }

void FlightStick::pointerDrag(int, Vec2 screen) {
  drag_ = valueAt(screen);
  place(*drag_);
}

void FlightStick::pointerUp(int, Vec2, bool) {
  drag_.reset();
  place(Vec2{0.0f});  // springs back; keys or a pad move it again next frame
}

void FlightStick::onDisable() {
  drag_.reset();
  place(Vec2{0.0f});
}

void registerFlightStickType(TypeRegistry& types) {
  types.add<FlightStick>("FlightStick")
      .field("knob", &FlightStick::knob)
      .field("travel", &FlightStick::travel).range(0, 1e5).unit("px")
      .field("display", &FlightStick::display)
      .field("displayTravel", &FlightStick::displayTravel).range(0, 1e5).unit("px");
}

}  // namespace tw
