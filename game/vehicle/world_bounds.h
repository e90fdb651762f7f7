#pragma once
// The edge of the playable world. The city ends at a boundary the tank may not cross: walls stop
// it on the ground, and in flight it is held inside. A tank that still ends up outside, or
// below the ground (through a gap, a glitch or a fall), shows a short message and is put back
// on the nearest road as the reset button does, instead of falling for ever.
#include <string>

#include "game/state/vocabulary.h"
#include "runtime/core/tag_lookup.h"
#include "runtime/core/world.h"

namespace tw {
class UiText;
}

namespace tw::game {

class WorldBounds : public Component {
 public:
  Vec3 areaMin{-330.0f, -5.0f, -330.0f};  // x, z: the boundary; y: the lowest a tank may be
  Vec3 areaMax{330.0f, 1000.0f, 330.0f};
  float flightInset = 4.0f;       // a flying tank turns back this far inside the boundary
  float messageSeconds = 1.2f;    // how long the message shows before the tank is put back
  Ref<Object> message;            // shown while the tank is about to be put back
  Ref<UiText> messageText;
  std::string messageKey = "HudBackOnRoad";

  void onFrame() override;

  bool returning() const { return returning_; }
  // Whether a point lies in the playable volume.
  bool contains(const Vec3& p) const;

 private:
  void showMessage(bool shown);

  bool returning_ = false;
  float left_ = 0.0f;
  TagLookup tank_{tags::kPlayerCar};
};

// Registers WorldBounds with its fields.
void registerWorldBoundsType(TypeRegistry& types);

}  // namespace tw::game
