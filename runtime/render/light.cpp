#include "runtime/render/light.h"

#include "runtime/core/object.h"

namespace tw {

Vec3 Light::direction() const { return glm::normalize(transform().forward()); }

Vec3 defaultSunDirection() { return glm::normalize(Vec3(0.35f, -0.8f, 0.45f)); }

}  // namespace tw
