#pragma once
// A perspective camera looking along its object's +z with +y up. The main camera is the
// enabled Camera on the active object tagged "MainCamera", else the first enabled one.
#include <optional>

#include "runtime/core/component.h"
#include "runtime/math/math.h"

namespace tw {

class World;

class Camera : public Component {
 public:
  float fov = 60.0f;                           // vertical field of view, degrees, 1..179
  float nearClip = 0.3f;                       // metres, > 0
  float farClip = 1000.0f;                     // metres, > near
  Vec4 clearColor{0.19f, 0.30f, 0.47f, 1.0f};  // behind everything when `sky` is off
  bool sky = true;                             // draw the sky gradient of RenderSettings

  Mat4 view() const;
  Mat4 projection(float aspect) const;
  Mat4 viewProjection(float aspect) const { return projection(aspect) * view(); }

  void onCreate() override;  // reports and repairs out-of-range values
};

// Where a world point lands on a screen of `screen` pixels (x right, y down), or nothing when it
// lies behind the eye or outside the depth range.
std::optional<Vec2> worldToScreen(const Mat4& viewProjection, Vec3 point, Vec2 screen);

// The camera that draws the frame and decides visibility, or nullptr.
Camera* findMainCamera(const World& world);

// Registers Camera with its fields ("near" and "far" are the clip distances).
void registerCameraType(TypeRegistry& types);

}  // namespace tw
