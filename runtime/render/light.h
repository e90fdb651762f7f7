#pragma once
// A directional light shining along its object's +z (the sun). The renderer uses the first
// enabled one; without any, a default sun from above and behind the scene.
#include "runtime/core/component.h"
#include "runtime/math/math.h"

namespace tw {

class Light : public Component {
 public:
  Vec4 color{1.0f, 0.96f, 0.88f, 1.0f};  // rgb, 0..1
  float intensity = 1.0f;                 // multiplier, 0..8
  bool shadows = true;                    // casts the shadow map (when RenderSettings allow)

  Vec3 direction() const;  // world direction the light travels
};

// Where the light travels when a scene has no Light: down and slightly forward-right.
Vec3 defaultSunDirection();

// Registers Light with its fields.
void registerLightType(TypeRegistry& types);

}  // namespace tw
