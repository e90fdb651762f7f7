/*
 * Drives the HUD gauges from the player's tank each frame. onStart records the bars' full sizes
 * before setBar first changes them, then writes the labels. onFrame looks the tank up, reads its
 * CarPlane and the world's flying state, and picks which panels and figures to show. Flying and
 * waiting for take-off exclude each other, so at most one of the two panels is switched on.
 */
#include "game/vehicle/tank_gauges.h"

#include <algorithm>
#include <cmath>

#include "game/state/vocabulary.h"
#include "game/vehicle/car_plane.h"
#include "kits/localization/localization.h"
#include "runtime/core/reflection.h"
#include "runtime/physics/rigidbody.h"
#include "runtime/ui/ui_rect.h"
#include "runtime/ui/ui_text.h"

namespace tw::game {
namespace {

// Writes only on a difference, so calling it each frame with the same string leaves the text
// untouched.
void setText(const Ref<UiText>& t, const std::string& s) {
  if (UiText* text = t.get(); text && text->text() != s) text->setText(s);
}

void show(const Ref<Object>& o, bool shown) {
  if (Object* obj = o.get(); obj && obj->activeSelf() != shown) obj->setActive(shown);
}

}  // namespace

// NaN and infinities become 0 before the rounding, since lround has no defined result for them;
// 12.5 gives 13 and -3 gives 0.
std::string TankGauges::speedFigure(float kmh) {
  return std::to_string(static_cast<int>(std::lround(std::max(0.0f, std::isfinite(kmh) ? kmh : 0.0f))));
}

float TankGauges::groundSpeed(const Object& tank) {
  const auto* body = tank.getComponent<Rigidbody>();
  if (!body) return 0.0f;
  const Vec3 v = body->velocity();
  // Metres a second times 3.6 is km/h: 3 along x and 4 along z make 5 m/s, shown as 18.
  return glm::length(Vec2(v.x, v.z)) * 3.6f;
}

void TankGauges::onStart() {
  if (UiRect* r = altitudeFill.get()) fullAltitude_ = r->size.y;
  if (UiRect* r = takeOffFill.get()) fullTakeOff_ = r->size.x;
  refreshLabels();
}

void TankGauges::refreshLabels() {
  auto* loc = world().system<loc::Localization>();
  if (!loc) return;
  // Kept so that onFrame can compare it and rewrite the fixed labels only after a language change.
  culture_ = loc->language();
  setText(speedUnit, loc->text("HudSpeedUnit"));
  setText(altitudeLabel, loc->text("HudAltitude"));
  setText(ceilingText, std::to_string(static_cast<int>(CarPlane::kAltitudeCeiling)) + " " + loc->text("HudMetres"));
}

void TankGauges::setBar(UiRect* bar, float share, bool vertical) {
  if (!bar) return;
  // A share that is not finite counts as 0, and the clamp keeps the bar between empty and its
  // recorded size: 0.5 of a 200-unit bar is 100.
  share = std::clamp(std::isfinite(share) ? share : 0.0f, 0.0f, 1.0f);
  (vertical ? bar->size.y : bar->size.x) = share * (vertical ? fullAltitude_ : fullTakeOff_);
}

void TankGauges::onFrame() {
  auto* loc = world().system<loc::Localization>();
  if (loc && loc->language() != culture_) refreshLabels();
  Object* tank = tank_.get(world());
  const CarPlane* plane = tank ? tank->getComponent<CarPlane>() : nullptr;
  // Without a tank or its CarPlane both panels are hidden, while the speed text keeps its last
  // figure.
  if (!plane) {
    show(altitudePanel, false);
    show(takeOffPanel, false);
    return;
  }
  const bool flying = CarPlane::IsFlyCar(world());
  // In flight the tank is moved along its nose rather than by its body, which stands still. On
  // the ground the figure is the speed over the ground: a standing tank settling on its springs
  // moves up and down, and that is no speed a driver would read.
  setText(speedText, speedFigure(flying ? plane->MoveSkySpeed * 3.6f : groundSpeed(*tank)));
  show(altitudePanel, flying);
  if (flying) {
    const float altitude = std::max(0.0f, tank->transform().position().y - groundHeight);
    setBar(altitudeFill.get(), altitude / (CarPlane::kAltitudeCeiling - groundHeight), true);
    if (loc) setText(altitudeText, std::to_string(static_cast<int>(altitude)) + " " + loc->text("HudMetres"));
  }

  const bool waiting = plane->IsFan && !flying;
  show(takeOffPanel, waiting);
  if (waiting) {
    const float needed = static_cast<float>(plane->TakeOffSpeed);
    // A take-off speed of 0 or less fills the bar instead of being divided by; 20 of a needed 25
    // gives 0.8.
    setBar(takeOffFill.get(), needed > 0.0f ? plane->speed / needed : 1.0f, false);
    if (loc)
      setText(takeOffText, loc->text("HudTakeOff") + " " + std::to_string(plane->TakeOffSpeed) + " " +
                               loc->text("HudSpeedUnit"));
  }
}

void registerTankGaugesType(TypeRegistry& types) {
  types.add<TankGauges>("TankGauges")
      .field("speedText", &TankGauges::speedText)
      .field("speedUnit", &TankGauges::speedUnit)
      .field("altitudePanel", &TankGauges::altitudePanel)
      .field("altitudeFill", &TankGauges::altitudeFill)
      .field("altitudeText", &TankGauges::altitudeText)
      .field("ceilingText", &TankGauges::ceilingText)
      .field("altitudeLabel", &TankGauges::altitudeLabel)
      .field("takeOffPanel", &TankGauges::takeOffPanel)
      .field("takeOffText", &TankGauges::takeOffText)
      .field("takeOffFill", &TankGauges::takeOffFill)
      .field("groundHeight", &TankGauges::groundHeight).range(-1e4, 1e4).unit("m");
}

}  // namespace tw::game
