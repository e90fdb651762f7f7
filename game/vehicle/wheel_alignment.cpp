/*
 * Poses the wheel model each frame from its collider's rotation, the steering angle about y and
 * the accumulated roll about x.
 */
#include "game/vehicle/wheel_alignment.h"

#include "runtime/core/reflection.h"
#include "runtime/physics/wheel_collider.h"

namespace tw::game {

void WheelAlignment::onFrame() {
  const WheelCollider* wc = correspondingCollider.get();
  if (!wc) return;
  // The roll is applied before it is advanced, so this frame's share shows in the next; 100 rpm
  // over 0.02 s adds 12 degrees.
  transform().setRotation(wc->transform().rotation() * math::fromEuler(Vec3(rotationValue, wc->steerAngle, 0.0f)));
  // 6 degrees a second for each revolution a minute.
  rotationValue = math::wrap360(rotationValue + wc->rpm() * 6.0f * time().delta());
}

void registerWheelAlignmentType(TypeRegistry& types) {
  types.add<WheelAlignment>("WheelAlignment")
      .field("correspondingCollider", &WheelAlignment::correspondingCollider)
      .field("rotationValue", &WheelAlignment::rotationValue).unit("degrees");
}

}  // namespace tw::game
