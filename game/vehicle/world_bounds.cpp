/*
 * Holds a flying tank inside the area and runs a two-state return for a tank found outside it.
 * onFrame first clamps a flight, then either watches the position or counts the message time down
 * and calls ResetCar on the tank's CarPlane. Where no tank is found the frame does nothing, so a
 * running countdown pauses.
 */
#include "game/vehicle/world_bounds.h"

#include <algorithm>

#include "game/state/vocabulary.h"
#include "game/vehicle/car_plane.h"
#include "kits/localization/localization.h"
#include "runtime/core/reflection.h"
#include "runtime/ui/ui_text.h"

namespace tw::game {

bool WorldBounds::contains(const Vec3& p) const {
  return p.x >= areaMin.x && p.x <= areaMax.x && p.z >= areaMin.z && p.z <= areaMax.z && p.y >= areaMin.y &&
         p.y <= areaMax.y;
}

void WorldBounds::onFrame() {
  Object* tank = tank_.get(world());
  if (!tank) return;
  Transform& t = tank->transform();
  Vec3 p = t.position();

  // A flight moves the tank itself, past any wall, so the boundary holds it here.
  if (CarPlane::IsFlyCar(world())) {
    const float lo = std::min(flightInset, (areaMax.x - areaMin.x) / 2.0f);
    // With the default area and inset, x and z stay within -326 to 326. y passes through
    // unchanged, so a flight too low or too high still fails contains.
    const Vec3 held(std::clamp(p.x, areaMin.x + lo, areaMax.x - lo), p.y,
                    std::clamp(p.z, areaMin.z + lo, areaMax.z - lo));
    if (held != p) t.setPosition(held);
    p = held;
  }

  if (!returning_) {
    if (contains(p)) return;
    returning_ = true;
    left_ = messageSeconds;
    showMessage(true);
    return;
  }
  // From here on the position is no longer checked: a tank that comes back inside during the
  // message is still reset.
  left_ -= static_cast<float>(time().delta());
  if (left_ > 0.0f) return;
  returning_ = false;
  showMessage(false);
  if (auto* plane = tank->getComponent<CarPlane>()) plane->ResetCar();
}

void WorldBounds::showMessage(bool shown) {
  if (Object* m = message.get()) m->setActive(shown);
  if (!shown) return;
  if (UiText* text = messageText.get())
    if (auto* loc = world().system<loc::Localization>()) text->setText(loc->text(messageKey));
}

void registerWorldBoundsType(TypeRegistry& types) {
  types.add<WorldBounds>("WorldBounds")
      .field("areaMin", &WorldBounds::areaMin).range(-1e5, 1e5).unit("m")
      .field("areaMax", &WorldBounds::areaMax).range(-1e5, 1e5).unit("m")
      .field("flightInset", &WorldBounds::flightInset).range(0, 1e4).unit("m")
      .field("messageSeconds", &WorldBounds::messageSeconds).range(0, 3600).unit("s")
      .field("message", &WorldBounds::message)
      .field("messageText", &WorldBounds::messageText)
      .field("messageKey", &WorldBounds::messageKey);
}

}  // namespace tw::game
