/*
 * Pointer moves become changes of angle, and place() writes the clamped steer, the angle and the
 * object's rotation together. While dragging_ is set, setShown does nothing and the finger alone
 * moves the wheel.
 */
#include "runtime/ui/ui_steering_wheel.h"

#include <algorithm>
#include <cmath>

#include "runtime/ui/ui_rect.h"

namespace tw {

std::optional<float> UiSteeringWheel::dragSteer() const {
  if (!dragging_) return std::nullopt;
  return steer_;
}

void UiSteeringWheel::setShown(float steer) {
  if (!dragging_) place(steer);
}

void UiSteeringWheel::place(float steer) {
  // std::clamp hands NaN back unchanged, which would then reach the transform.
  steer_ = std::isfinite(steer) ? std::clamp(steer, -1.0f, 1.0f) : 0.0f;
  angle_ = steer_ * maxAngle;
  // The UI turns counter-clockwise for positive z, as seen on screen.
  transform().setLocalEuler({0.0f, 0.0f, -angle_});
}

float UiSteeringWheel::screenAngleAt(Vec2 screen) const {
  const UiRect* rect = object().getComponent<UiRect>();
  const Vec2 d = screen - (rect ? rect->screenRect().center() : screen);
  // The centre has no direction, so the last angle stands and the wheel does not turn; without a
  // UiRect every point counts as the centre.
  if (d.x == 0.0f && d.y == 0.0f) return lastPointerAngle_;
  return glm::degrees(std::atan2(d.y, d.x));  // y down: clockwise positive
}

void UiSteeringWheel::pointerDown(int, Vec2 screen) {
  dragging_ = true;
  lastPointerAngle_ = screenAngleAt(screen);
}

void UiSteeringWheel::pointerDrag(int, Vec2 screen) {
  if (!dragging_ || maxAngle <= 0.0f) return;
  const float a = screenAngleAt(screen);
  // The shortest way round, so crossing the +-180 line does not flip the wheel.
  const float delta = std::remainder(a - lastPointerAngle_, 360.0f);
  // From 170 to -170 degrees the delta is 20, not -340. The angle is stored even at full lock, so
  // turning back moves the wheel at once.
  lastPointerAngle_ = a;
  place(std::clamp(angle_ + delta, -maxAngle, maxAngle) / maxAngle);
}

void UiSteeringWheel::pointerUp(int, Vec2, bool) {
  dragging_ = false;
  place(0.0f);
}

void UiSteeringWheel::onDisable() {
  dragging_ = false;
  place(0.0f);
}

void registerSteeringWheelType(TypeRegistry& types) {
  types.add<UiSteeringWheel>("UiSteeringWheel")
      .field("maxAngle", &UiSteeringWheel::maxAngle).positive(1, 3600).unit("degrees");
}

}  // namespace tw
