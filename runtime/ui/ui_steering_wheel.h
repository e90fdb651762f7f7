#pragma once
// An on-screen steering wheel: a finger turns its picture about its centre, up to maxAngle
// either way, and the turn reads as steer in [-1,1] (right positive). Let go and it returns to
// straight ahead. Keys move the same picture through setShown.
#include <optional>

#include "runtime/core/world.h"
#include "runtime/ui/ui_pointer_target.h"

namespace tw {

class UiSteeringWheel : public UiPointerTarget {
 public:
  float maxAngle = 120.0f;  // degrees of turn for full lock

  // The steer a finger holds it at; nullopt when no finger holds it.
  std::optional<float> dragSteer() const;
  void setShown(float steer);
  float shown() const { return steer_; }

  void pointerDown(int pointerId, Vec2 screen) override;
  void pointerDrag(int pointerId, Vec2 screen) override;
  void pointerUp(int pointerId, Vec2 screen, bool inside) override;
  void onDisable() override;

 private:
  void place(float steer);
  float screenAngleAt(Vec2 screen) const;  // degrees, clockwise on screen

  bool dragging_ = false;
  float lastPointerAngle_ = 0.0f;
  float angle_ = 0.0f;  // degrees clockwise
  float steer_ = 0.0f;
};

void registerSteeringWheelType(TypeRegistry& types);

}  // namespace tw
