#pragma once
// Scene-wide lighting, fog and sky. One per scene; the renderer reads the first enabled one,
// and falls back to these defaults without any.
#include "runtime/core/component.h"
#include "runtime/math/math.h"

namespace tw {

class RenderSettings : public Component {
 public:
  Vec4 ambientColor{0.36f, 0.40f, 0.48f, 1.0f};  // light from everywhere, rgb 0..1
  Vec4 fogColor{0.70f, 0.78f, 0.86f, 1.0f};      // what distant things fade to
  float fogDensity = 0.004f;                      // per metre, exponential; 0 turns fog off
  Vec4 skyTopColor{0.24f, 0.46f, 0.80f, 1.0f};    // straight up
  Vec4 skyHorizonColor{0.72f, 0.80f, 0.88f, 1.0f};
  Vec4 skyGroundColor{0.42f, 0.42f, 0.40f, 1.0f}; // below the horizon
  bool shadows = true;                            // shadow map for the directional light
  float shadowDistance = 120.0f;                  // metres from the camera that get shadows, 10..1000

  void onCreate() override;  // reports and repairs out-of-range values
};

// Registers RenderSettings with its fields.
void registerRenderSettingsType(TypeRegistry& types);

}  // namespace tw
