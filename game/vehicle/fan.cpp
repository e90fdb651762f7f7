/*
 * Breaks a propeller by marking it broken, telling the flight controller if it is the main one,
 * dropping a loose copy and hiding the original.
 */
#include "game/vehicle/fan.h"

#include "game/state/prefs.h"
#include "game/vehicle/car_plane.h"
#include "runtime/core/reflection.h"
#include "runtime/physics/rigidbody.h"

namespace tw::game {

void Fan::ItsMe() {
  if (Check != 0) return;  // a propeller breaks once
  Check = 1;
  if (Imain == 1)
    if (CarPlane* plane = DM.get()) plane->IsMainFan = true;
  if (Object* piece = Wings.get()) {
    Object& copy = world().instantiate(*piece, transform().position(), transform().rotation());
    // The first tank is modelled small; its piece is scaled up to match the others.
    const float scale = readPref(world(), keys::kUserCar) == 0 ? 8.0f : 1.0f;
    // This overwrites the template's own scale instead of multiplying it.
    copy.transform().setLocalScale(Vec3(scale));
    auto* body = copy.getComponent<Rigidbody>();
    // A template without a body gets one, so that the mass can be set.
    if (!body) body = &copy.addComponent<Rigidbody>();
    body->mass = kPieceMass;
    world().destroy(copy, kPieceLifetime);
  }
  // Deactivating the object instead of destroying it leaves it there for a repair.
  object().setActive(false);
}

void registerFanType(TypeRegistry& types) {
  types.add<Fan>("Fan")
      .field("DM", &Fan::DM)
      .field("Imain", &Fan::Imain).range(0, 1)
      .field("Check", &Fan::Check)
      .field("Wings", &Fan::Wings)
      .handler("ItsMe", &Fan::ItsMe);
}

}  // namespace tw::game
