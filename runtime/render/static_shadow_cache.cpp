#include "runtime/render/static_shadow_cache.h"

#include "runtime/render/mesh_renderer.h"

namespace tw {
namespace {

bool sameBox(const Aabb& a, const Aabb& b) { return a.min == b.min && a.max == b.max; }

}  // namespace

bool StaticShadowCache::needsRefit(Vec3 centre, float radius, Vec3 lightDirection) const {
  if (!held_ || radius != radius_) return true;
  if (glm::dot(glm::normalize(lightDirection), lightDirection_) < 0.99999f) return true;
  // The held view reaches kMargin * radius past the wanted sphere on every side (depth too).
  return glm::distance(centre, centre_) > kMargin * radius;
}

void StaticShadowCache::hold(Vec3 centre, float radius, Vec3 lightDirection, const Mat4& lightViewProjection) {
  held_ = true;
  valid_ = false;
  centre_ = centre;
  radius_ = radius;
  lightDirection_ = glm::normalize(lightDirection);
  lightViewProjection_ = lightViewProjection;
}

void StaticShadowCache::beginFrame() {
  cachedSeen_ = 0;
  changed_ = false;
}

StaticShadowCache::Layer StaticShadowCache::classify(MeshRenderer& caster, const Mat4& model, const Aabb& localBounds,
                                                     bool inLight) {
  ShadowCasterRecord& r = caster.shadowRecord_;
  const bool moved = r.model != model || !sameBox(r.localBounds, localBounds);
  const bool cached = valid_ && r.cachedBy == this && r.cachedGeneration == generation_;
  if (moved) {
    r.model = model;
    r.localBounds = localBounds;
    r.stillFrames = 0;
    if (cached) changed_ = true;  // its old shadow is in the map
  } else if (r.stillFrames < kSettleFrames) {
    ++r.stillFrames;
  }
  if (cached && !moved) ++cachedSeen_;
  if (r.stillFrames < kSettleFrames) return Layer::Moving;
  // Come to rest in the light's view but not in the map: worth drawing the map again.
  if (inLight && !cached) changed_ = true;
  return Layer::Cached;
}

bool StaticShadowCache::needsRebuild() const {
  // Fewer cached casters seen than drawn: one was disabled or removed.
  return !valid_ || changed_ || cachedSeen_ != cachedCount_;
}

void StaticShadowCache::rebuilt(std::span<MeshRenderer* const> casters) {
  ++generation_;
  for (MeshRenderer* c : casters) {
    c->shadowRecord_.cachedBy = this;
    c->shadowRecord_.cachedGeneration = generation_;
  }
  cachedCount_ = casters.size();
  valid_ = true;
}

void StaticShadowCache::invalidate() {
  held_ = false;
  valid_ = false;
}

}  // namespace tw
