/*
 * Turns a camera's transform and lens fields into a left-handed view matrix and a projection with
 * OpenGL depth, and maps world points through their product to pixels. onCreate repairs the fields
 * and logs what it changed, while projection clamps local copies again, so values set later still
 * give a usable matrix.
 */
#include "runtime/render/camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "runtime/core/reflection.h"
#include "runtime/core/world.h"

namespace tw {

Mat4 Camera::view() const {
  const Transform& t = transform();
  Vec3 eye = t.position();
  return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

Mat4 Camera::projection(float aspect) const {
  float f = std::clamp(fov, 1.0f, 179.0f);
  float n = std::max(nearClip, 1e-4f);
  // Far must stay strictly beyond near, because the projection divides by their difference: near
  // 0.5 with far 0.2 gives 0.5005.
  float far = std::max(farClip, n * 1.001f);
  return glm::perspectiveLH_NO(f * math::kDegToRad, std::max(aspect, 1e-4f), n, far);
}

void Camera::onCreate() {
  const std::string where = "Camera on '" + object().path() + "': ";
  if (fov < 1.0f || fov > 179.0f) {
    world().log().warning(where + "fov " + std::to_string(fov) + " is outside 1..179; clamped");
    fov = std::clamp(fov, 1.0f, 179.0f);
  }
  if (nearClip <= 0.0f) {
    world().log().warning(where + "near must be above 0; using 0.1");
    nearClip = 0.1f;
  }
  // Tested after near is repaired, so near -1 with far 0.05 ends as 0.1 and 1000.1.
  if (farClip <= nearClip) {
    world().log().warning(where + "far must be beyond near; using near + 1000");
    farClip = nearClip + 1000.0f;
  }
}

std::optional<Vec2> worldToScreen(const Mat4& viewProjection, Vec3 point, Vec2 screen) {
  const Vec4 clip = viewProjection * Vec4(point, 1.0f);
  // Rejected before the divide: a w of zero has no quotient, and a negative one would mirror
  // points behind the eye onto the screen.
  if (clip.w <= 1e-6f) return std::nullopt;
  const Vec3 ndc = Vec3(clip) / clip.w;
  if (ndc.z < -1.0f || ndc.z > 1.0f) return std::nullopt;
  // Points beyond the sides are still returned, with coordinates outside the screen. Y flips: on
  // 800 by 600, ndc (0.5, 0.5) lands at (600, 150).
  return Vec2((ndc.x * 0.5f + 0.5f) * screen.x, (0.5f - ndc.y * 0.5f) * screen.y);
}

Camera* findMainCamera(const World& world) {
  Camera* first = nullptr;
  Camera* tagged = nullptr;
  for (Camera* c : world.componentsOfType<Camera>()) {
    if (!c->enabled()) continue;
    if (!first) first = c;
    if (c->object().compareTag("MainCamera")) {
      tagged = c;
      break;
    }
  }
  return tagged ? tagged : first;
}

void registerCameraType(TypeRegistry& types) {
  types.add<Camera>("Camera")
      .field("fov", &Camera::fov).range(1, 179).unit("degrees")
      .field("near", &Camera::nearClip).positive(1e-4, 1e5).unit("m")
      .field("far", &Camera::farClip).positive(1e-3, 1e7).unit("m")
      .field("clearColor", &Camera::clearColor)
      .field("sky", &Camera::sky);
}

}  // namespace tw
