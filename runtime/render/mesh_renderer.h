#pragma once
// Draws a procedural mesh on its object: one main shape (`shape`, `size`, `color`, ...) plus
// any number of extra `parts`, each placed inside the object. Scene files set all of it by
// field name; see registerRenderTypes for the names.
#include <cstdint>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/render/bounds.h"
#include "runtime/render/mesh_desc.h"
#include "runtime/render/shadow_caster_record.h"
#include "runtime/render/world_bounds_cache.h"

namespace tw {

class MeshRenderer : public Component {
 public:
  MeshPart body;                 // the main shape, at the object's origin unless moved
  std::vector<MeshPart> parts;   // more shapes, each with its own placement and material
  bool castShadows = true;

  // The main shape (unless its shape is none) followed by the extra parts.
  template <class F>
  void forEachPart(F&& f) const {
    if (body.shape != Shape::None) f(body);
    for (const MeshPart& p : parts)
      if (p.shape != Shape::None) f(p);
  }
  // Both made again only when a part or a transform up the chain changed (WorldBoundsCache).
  Aabb localBounds() const;
  Aabb worldBounds() const;

  // Seen by the main camera at the last render step (the same test headless and windowed).
  bool isVisible() const { return visible_; }

  void onCreate() override;  // reports and repairs out-of-range values

 private:
  friend class VisibilitySystem;
  friend class StaticShadowCache;
  bool visible_ = false;
  uint64_t seenAt_ = 0;
  ShadowCasterRecord shadowRecord_;
  mutable WorldBoundsCache bounds_;
};

// Components on a renderer's object that want to hear when it enters or leaves the main
// camera's view implement this; each change is told once.
class VisibilityListener {
 public:
  virtual ~VisibilityListener() = default;
  virtual void onBecameVisible() {}
  virtual void onBecameInvisible() {}
};

// Registers MeshRenderer: the main shape's values as fields of their own, then castShadows and parts.
void registerMeshRendererType(TypeRegistry& types);

}  // namespace tw
