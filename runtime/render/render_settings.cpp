/*
 * Repairs out-of-range fog and shadow values when the component is created, with a warning that
 * names the object, and registers the scene-wide settings as fields.
 */
#include "runtime/render/render_settings.h"

#include <algorithm>

#include "runtime/core/reflection.h"
#include "runtime/core/world.h"

namespace tw {

void RenderSettings::onCreate() {
  const std::string where = "RenderSettings on '" + object().path() + "': ";
  if (fogDensity < 0.0f) {
    world().log().warning(where + "fogDensity must not be negative; fog off");
    fogDensity = 0.0f;
  }
  // A distance of 5 becomes 10 and one of 2000 becomes 1000; both ends are themselves allowed. The
  // same limits appear in the field's range below, so change them together.
  if (shadowDistance < 10.0f || shadowDistance > 1000.0f) {
    world().log().warning(where + "shadowDistance is outside 10..1000; clamped");
    shadowDistance = std::clamp(shadowDistance, 10.0f, 1000.0f);
  }
}

void registerRenderSettingsType(TypeRegistry& types) {
  types.add<RenderSettings>("RenderSettings")
      .field("ambientColor", &RenderSettings::ambientColor)
      .field("fogColor", &RenderSettings::fogColor)
      .field("fogDensity", &RenderSettings::fogDensity).range(0, 1).unit("1/m")
      .field("skyTopColor", &RenderSettings::skyTopColor)
      .field("skyHorizonColor", &RenderSettings::skyHorizonColor)
      .field("skyGroundColor", &RenderSettings::skyGroundColor)
      .field("shadows", &RenderSettings::shadows)
      .field("shadowDistance", &RenderSettings::shadowDistance).range(10, 1000).unit("m");
}

}  // namespace tw
