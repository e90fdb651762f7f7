#pragma once
// Decides what the cached shadow map holds. Casters that have stood still for a while are drawn
// once into a cached depth map; each frame only the moving ones are drawn over a copy of it.
// The light's view is held while the part of the scene that wants shadows stays inside it (the
// held view is fitted a margin larger), so the cached map stays valid as the camera moves.
//
// The cached map is drawn again when the held view is fitted anew (the camera went past the
// margin, the light turned, the quality changed), when a cached caster moved, changed shape, was
// disabled or removed, or when a caster in the light's view has newly come to rest.
//
// Per frame: needsRefit/hold and beginFrame before culling, classify for every enabled caster,
// then needsRebuild; after drawing the cached map, rebuilt with the casters drawn into it.
#include <cstdint>
#include <span>

#include "runtime/math/math.h"
#include "runtime/render/bounds.h"

namespace tw {

class MeshRenderer;

class StaticShadowCache {
 public:
  static constexpr uint32_t kSettleFrames = 30;  // still this long (half a second at 60) to be cached
  static constexpr float kMargin = 0.25f;        // the held view's slack, a fraction of the radius

  // The radius the held view is fitted with for a wanted sphere of `radius`.
  static float heldRadius(float radius) { return radius * (1.0f + kMargin); }
  // Whether the held view no longer covers a sphere of `radius` at `centre` lit from `lightDirection`.
  bool needsRefit(Vec3 centre, float radius, Vec3 lightDirection) const;
  // Holds a new light view (fitted with heldRadius(radius)); the cached map becomes stale.
  void hold(Vec3 centre, float radius, Vec3 lightDirection, const Mat4& lightViewProjection);
  const Mat4& lightViewProjection() const { return lightViewProjection_; }

  void beginFrame();
  enum class Layer { Cached, Moving };
  // Updates the caster's record for this frame; says which layer it belongs to if it is in the
  // held light view (`inLight`). Call once per frame for every enabled caster.
  Layer classify(MeshRenderer& caster, const Mat4& model, const Aabb& localBounds, bool inLight);
  // After classifying this frame's casters: the cached map must be drawn again.
  bool needsRebuild() const;
  // The cached map now holds exactly `casters` (those classified Cached and in the light).
  void rebuilt(std::span<MeshRenderer* const> casters);
  // Forgets the held view and the map (shadows switched off, map resized).
  void invalidate();

 private:
  bool held_ = false;
  bool valid_ = false;
  Vec3 centre_{0.0f}, lightDirection_{0.0f};
  float radius_ = 0.0f;
  Mat4 lightViewProjection_{1.0f};
  uint32_t generation_ = 0;
  std::size_t cachedCount_ = 0;
  // This frame's findings.
  std::size_t cachedSeen_ = 0;
  bool changed_ = false;
};

}  // namespace tw
