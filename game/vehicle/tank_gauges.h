#pragma once
// The gauges of the driving HUD: the speed in km/h, the height against the flight ceiling while
// flying, and, while the wings are out on the ground, the speed at which they lift. Labels come
// from the localization kit and follow a change of language.
#include <string>

#include "game/state/vocabulary.h"
#include "runtime/core/tag_lookup.h"
#include "runtime/core/world.h"

namespace tw {
class UiRect;
class UiText;
}  // namespace tw

namespace tw::game {

class CarPlane;

class TankGauges : public Component {
 public:
  Ref<UiText> speedText;       // the number
  Ref<UiText> speedUnit;       // "km/h"
  Ref<Object> altitudePanel;   // shown only in flight
  Ref<UiRect> altitudeFill;    // its height is the share of the ceiling reached
  Ref<UiText> altitudeText;    // "12 m"
  Ref<UiText> ceilingText;     // the mark at the top of the bar
  Ref<UiText> altitudeLabel;   // "Altitude"
  Ref<Object> takeOffPanel;    // shown while the wings are out on the ground
  Ref<UiText> takeOffText;     // "Take-off 25 km/h"
  Ref<UiRect> takeOffFill;     // its width is the share of the take-off speed reached
  float groundHeight = 0.0f;   // the height the altitude is counted from, metres

  void onStart() override;
  void onFrame() override;

  // The texts as they stand, for a given state (what onFrame writes).
  static std::string speedFigure(float kmh);
  // km/h over the ground: the body's velocity without its up-and-down part.
  static float groundSpeed(const Object& tank);

 private:
  void refreshLabels();
  void setBar(UiRect* bar, float share, bool vertical);

  float fullAltitude_ = 0.0f, fullTakeOff_ = 0.0f;  // the bars' sizes at a full share
  std::string culture_;
  TagLookup tank_{tags::kPlayerCar};
};

// Registers TankGauges with its fields.
void registerTankGaugesType(TypeRegistry& types);

}  // namespace tw::game
