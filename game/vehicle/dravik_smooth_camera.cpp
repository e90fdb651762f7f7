#include "game/vehicle/dravik_smooth_camera.h"

#include "game/state/bg_sound.h"
#include "game/state/prefs.h"
#include "kits/vehicle/car_controller.h"
#include "runtime/physics/rigidbody.h"

namespace tw::game {

using vehicle::CarController;

int selectedTankIndex(int stored, std::size_t tankCount) {
  return stored >= 0 && static_cast<std::size_t>(stored) < tankCount ? stored : 0;
}

Object* DravikSmoothCamera::selectedTank() const {
  if (UserCar.empty()) return nullptr;
  return UserCar[static_cast<std::size_t>(selectedTankIndex(k, UserCar.size()))].get();
}

void DravikSmoothCamera::onCreate() {
  k = selectedTankIndex(readPref(world(), keys::kUserCar), UserCar.size());
  for (const auto& t : UserCar)
    if (Object* o = t.get()) o->setActive(false);
  Object* tank = selectedTank();
  if (!tank) return;
  tank->setActive(true);
  if (readPref(world(), keys::kCareerMode) == 1)
    if (auto* car = tank->getComponent<CarController>()) car->setEnabled(false);
}

void DravikSmoothCamera::onStart() {
  Object* tank = selectedTank();
  if (!tank) return;
  transform().setPosition(tank->transform().position());
  transform().setRotation(tank->transform().rotation());
  target = tank;
}

void DravikSmoothCamera::onPhysicsStep() {
  Object* t = target.get();
  if (!t) return;
  const auto* body = t->getComponent<Rigidbody>();
  if (!body) return;
  const float vz = t->transform().inverseTransformDirection(body->velocity()).z;
  const float ey = t->transform().euler().y;
  // Reversing swings the view 140 degrees to the side, not all the way round.
  rotationVector.y = vz < -0.3f ? ey + 140.0f : ey;
}

void DravikSmoothCamera::onAfterFrame() {
  Object* t = target.get();
  if (!t) return;
  const float dt = time().delta();
  const Vec3 targetPos = t->transform().position();
  const float wantedHeading = rotationVector.y;
  const float wantedHeight = targetPos.y + height;
  const float heading = math::lerpAngle(transform().euler().y, wantedHeading, rotationDamping * dt);
  const float newHeight = math::lerp(transform().position().y, wantedHeight, heightDamping * dt);

  Vec3 pos = targetPos;
  pos.y = newHeight;
  pos -= math::angleAxis(heading, math::kUp) * math::kForward * distance;
  transform().setPosition(pos);
  transform().setRotation(math::lookRotation(targetPos - pos));
}

void DravikSmoothCamera::CameraClick() {
  ClickSound(0);
  struct View {
    float distance, height;
  };
  static constexpr View kViews[] = {{5.0f, 2.0f}, {5.0f, 3.0f}, {4.3f, 1.3f}};
  if (camint < 0 || camint > 2) return;  // an index outside the cycle leaves the view alone
  distance = kViews[camint].distance;
  height = kViews[camint].height;
  camint = (camint + 1) % 3;
}

void DravikSmoothCamera::ClickSound(int ran) {
  if (readPref(world(), keys::kSound2) == 1) return;
  playClickSound(world(), ran);
}

}  // namespace tw::game
