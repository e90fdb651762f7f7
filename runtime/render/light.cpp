/*
 * Derives a light's unit travel direction from its transform, supplies a fixed one for scenes
 * without a light, and registers the editable fields.
 */
#include "runtime/render/light.h"

#include "runtime/core/object.h"
#include "runtime/core/reflection.h"

namespace tw {

Vec3 Light::direction() const { return glm::normalize(transform().forward()); }

Vec3 defaultSunDirection() { return glm::normalize(Vec3(0.35f, -0.8f, 0.45f)); }

void registerLightType(TypeRegistry& types) {
  types.add<Light>("Light")
      .field("color", &Light::color)
      .field("intensity", &Light::intensity).range(0, 8)
      .field("shadows", &Light::shadows);
}

}  // namespace tw
