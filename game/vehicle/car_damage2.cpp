/*
 * Repairs the object it sits on in three independent steps: wing objects, CarPlane state, then the
 * propellers among its children.
 */
#include "game/vehicle/car_damage2.h"

#include "game/vehicle/car_plane.h"
#include "game/vehicle/fan.h"
#include "game/vehicle/plane_visuals.h"
#include "game/vehicle/wing_rotation.h"
#include "runtime/core/reflection.h"

namespace tw::game {

void CarDamage2::RepairCAR() {
  for (const auto& w : Wings)
    if (Object* o = w.get()) o->setActive(true);
  if (CarPlane* plane = object().getComponent<CarPlane>(); plane && plane->IsMainFan) {
    // IsMainFan cleared and IsFan set together satisfy the take-off test in CarPlane::onFrame, so
    // no new deploy click is needed.
    plane->IsMainFan = false;
    playDefaultClip(plane->Flying);
    plane->IsFan = true;
    plane->ResetPlaneImage();
    wingrotation::wingstart(world()) = true;
  }
  for (Fan* f : object().getComponentsInChildren<Fan>(/*includeInactive=*/true)) f->Check = 0;
}

void registerCarDamage2Type(TypeRegistry& types) {
  types.add<CarDamage2>("CarDamage2").field("Wings", &CarDamage2::Wings).handler("RepairCAR", &CarDamage2::RepairCAR);
}

}  // namespace tw::game
