/*
 * Chooses the player's tank and places the chase camera behind it. onCreate settles the index and
 * activates that tank; onStart makes it the target and copies its pose, which gives the damping
 * its starting point. After that, onPhysicsStep turns the body's velocity into a wanted heading in
 * rotationVector.y, and onAfterFrame eases heading and height, derives the camera position and
 * look point, and has keepOutOfSurfaces correct both before the transform is written.
 */
#include "game/vehicle/dravik_smooth_camera.h"

#include <algorithm>
#include <optional>

#include "game/combat/weapons.h"
#include "game/state/bg_sound.h"
#include "game/state/prefs.h"
#include "game/vehicle/car_plane.h"
#include "kits/vehicle/car_controller.h"
#include "runtime/core/reflection.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/physics_world.h"
#include "runtime/physics/rigidbody.h"

namespace tw::game {

using vehicle::CarController;

// With three tanks, 2 stays 2, while 3 and -1 both give 0. An empty list gives 0 as well, so
// callers must check for that before indexing.
int selectedTankIndex(int stored, std::size_t tankCount) {
  return stored >= 0 && static_cast<std::size_t>(stored) < tankCount ? stored : 0;
}

Object* DravikSmoothCamera::selectedTank() const {
  if (UserCar.empty()) return nullptr;
  // k is a public, registered field that can change after onCreate, so its range is checked again
  // here.
  return UserCar[static_cast<std::size_t>(selectedTankIndex(k, UserCar.size()))].get();
}

weapons* DravikSmoothCamera::selectedTankWeapons() const {
  Object* tank = selectedTank();
  CarPlane* plane = tank ? tank->getComponent<CarPlane>() : nullptr;
  return plane ? plane->Fire.get() : nullptr;
}

void DravikSmoothCamera::onCreate() {
  k = selectedTankIndex(readPref(world(), keys::kUserCar), UserCar.size());
  // Every tank is switched off before the chosen one is switched on, so no other tank in the list
  // stays active.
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
  // In the tank's own frame z is the speed along its length, so sliding sideways or falling does
  // not count as reversing. A slow backward drift of -0.2 also keeps the view behind the tank.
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
  // On the first frame with a target there is no earlier position; hasLastTarget_ keeps the
  // initial zero vector from being taken for a jump.
  const bool jumped = hasLastTarget_ && glm::distance(targetPos, lastTargetPos_) > snapDistance;
  lastTargetPos_ = targetPos;
  hasLastTarget_ = true;
  // Damping continues from the camera's own transform, so height resumes from wherever
  // keepOutOfSurfaces left it. At 60 frames per second a rotationDamping of 2 closes 2/60, about 3
  // percent, of the remaining angle each frame.
  const float heading = jumped ? wantedHeading : math::lerpAngle(transform().euler().y, wantedHeading, rotationDamping * dt);
  const float newHeight = jumped ? wantedHeight : math::lerp(transform().position().y, wantedHeight, heightDamping * dt);

  Vec3 pos = targetPos;
  pos.y = newHeight;
  pos -= math::angleAxis(heading, math::kUp) * math::kForward * distance;
  Vec3 look = lookPoint(targetPos, heading);
  pos = keepOutOfSurfaces(pos, look, *t);
  transform().setPosition(pos);
  transform().setRotation(math::lookRotation(look - pos));
}

Vec3 DravikSmoothCamera::lookPoint(const Vec3& targetPos, float heading) const {
  // The offset uses the same heading as the camera position, so the camera's yaw equals that
  // heading. With distance 5 and lookAhead 3, the two points lie 8 m apart horizontally.
  return targetPos + math::kUp * lookHeight + math::angleAxis(heading, math::kUp) * math::kForward * lookAhead;
}

namespace {

// The nearest solid hit along a ray that is not part of the followed tank.
// `hits` is the caller's reused buffer.
std::optional<RaycastHit> firstHitBesides(PhysicsWorld& physics, const Object& tank, Vec3 from, Vec3 dir, float length,
                                          std::vector<RaycastHit>& hits) {
  physics.raycastAll(from, dir, length, hits);
  // The first hit outside the tank is returned, so the result is the nearest only as long as
  // raycastAll delivers hits in order of distance.
  for (const RaycastHit& h : hits) {
    const Object* o = h.collider ? &h.collider->object() : nullptr;
    if (o && (o == &tank || o->isDescendantOf(tank))) continue;
    return h;
  }
  return std::nullopt;
}

// The height of the ground under a point; from high above when the point is under the world.
std::optional<float> groundUnder(PhysicsWorld& physics, const Object& tank, const Vec3& p,
                                 std::vector<RaycastHit>& hits) {
  constexpr float kAbove = 3.0f, kHigh = 300.0f, kReach = 600.0f;
  // Starting just 3 m up keeps a roof or bridge higher overhead from being taken for the ground.
  // The second ray starts 303 m up, runs only if the first finds nothing, and ends at the same
  // depth, 597 m below the point.
  auto hit = firstHitBesides(physics, tank, p + math::kUp * kAbove, -math::kUp, kReach, hits);
  if (!hit) hit = firstHitBesides(physics, tank, p + math::kUp * (kAbove + kHigh), -math::kUp, kReach + kHigh, hits);
  if (!hit) return std::nullopt;
  return hit->point.y;
}

}  // namespace

// The order of the corrections matters: the look point comes first because the wall ray starts
// there, and the ground lift comes last because pulling the camera in changes its x and z. Without
// a physics world both points stay as they are.
Vec3 DravikSmoothCamera::keepOutOfSurfaces(Vec3 pos, Vec3& look, const Object& tank) const {
  auto* physics = world().system<PhysicsWorld>();
  if (!physics) return pos;
  // A tank under the ground (falling through, about to be put back) is looked for above the
  // surface, not through it.
  const std::optional<float> groundAtLook = groundUnder(*physics, tank, look, rayHits_);
  // look is the caller's variable, so the camera also aims at the raised point. Over ground at 10
  // m with a lookHeight of 1.4, it ends no lower than 11.4.
  if (groundAtLook) look.y = std::max(look.y, *groundAtLook + lookHeight);
  // Walls and roofs: from the look point back to the camera; stop short of the first surface.
  const Vec3 back = pos - look;
  const float length = glm::length(back);
  // When the two points nearly coincide there is no usable direction, and the division would blow
  // up.
  if (length > 1e-4f) {
    // The ray reaches surfaceMargin past the camera, so a wall just behind it counts too. A hit at
    // 4 m with a margin of 0.35 puts the camera 3.65 m from the look point; the clamp at 0 stops a
    // closer hit from pushing it out the other side.
    const Vec3 dir = back / length;
    if (auto wall = firstHitBesides(*physics, tank, look, dir, length + surfaceMargin, rayHits_))
      pos = look + dir * std::max(wall->distance - surfaceMargin, 0.0f);
  }
  // Ground: never below the surface under the camera.
  if (const std::optional<float> ground = groundUnder(*physics, tank, Vec3(pos.x, std::max(pos.y, look.y), pos.z), rayHits_))
    pos.y = std::max(pos.y, *ground + surfaceMargin);
  return pos;
}

void DravikSmoothCamera::CameraClick() {
  ClickSound(0);
  struct View {
    float distance, height;
  };
  static constexpr View kViews[] = {{5.0f, 2.0f}, {5.0f, 3.0f}, {4.3f, 1.3f}};
  if (camint < 0 || camint > 2) return;  // an index outside the cycle leaves the view alone
  // The current row is applied before camint advances, so from 0 the first press gives 5 m and 2
  // m, and the third press leads back to 0. The default distance of 6 is in no row, so cycling
  // never returns to it.
  distance = kViews[camint].distance;
  height = kViews[camint].height;
  camint = (camint + 1) % 3;
}

void DravikSmoothCamera::ClickSound(int ran) {
  // Only a stored 1 silences the click; any other value lets it play.
  if (readPref(world(), keys::kSound2) == 1) return;
  playClickSound(world(), ran);
}

void registerDravikSmoothCameraType(TypeRegistry& types) {
  types.add<DravikSmoothCamera>("DravikSmoothCamera")
      .field("target", &DravikSmoothCamera::target)
      .field("distance", &DravikSmoothCamera::distance).range(0, 1000).unit("m")
      .field("height", &DravikSmoothCamera::height).range(-1000, 1000).unit("m")
      .field("heightDamping", &DravikSmoothCamera::heightDamping).range(0, 1000).unit("1/s")
      .field("rotationDamping", &DravikSmoothCamera::rotationDamping).range(0, 1000).unit("1/s")
      .field("rotationVector", &DravikSmoothCamera::rotationVector).unit("degrees")
      .field("camint", &DravikSmoothCamera::camint)
      .field("k", &DravikSmoothCamera::k)
      .field("UserCar", &DravikSmoothCamera::UserCar)
      .field("lookHeight", &DravikSmoothCamera::lookHeight).range(-1000, 1000).unit("m")
      .field("lookAhead", &DravikSmoothCamera::lookAhead).range(-1000, 1000).unit("m")
      .field("surfaceMargin", &DravikSmoothCamera::surfaceMargin).range(0, 100).unit("m")
      .field("snapDistance", &DravikSmoothCamera::snapDistance).range(0, 1e5).unit("m")
      .handler("CameraClick", &DravikSmoothCamera::CameraClick)
      .handler("ClickSound", &DravikSmoothCamera::ClickSound);
}

}  // namespace tw::game
