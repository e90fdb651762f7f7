#include "runtime/render/visibility_system.h"

#include "runtime/core/world.h"
#include "runtime/render/camera.h"
#include "runtime/render/mesh_renderer.h"

namespace tw {

void VisibilitySystem::notify(MeshRenderer& r, bool visible) {
  r.visible_ = visible;
  // Listeners may add components while being told; walk a copy of the list (kept, so telling
  // allocates nothing once it has grown).
  listeners_.clear();
  for (const auto& c : r.object().components())
    if (auto* l = dynamic_cast<VisibilityListener*>(c.get())) listeners_.push_back(l);
  for (VisibilityListener* l : listeners_) {
    if (visible)
      l->onBecameVisible();
    else
      l->onBecameInvisible();
  }
}

void VisibilitySystem::onRender(World& world) {
  Camera* camera = findMainCamera(world);
  scratch_.clear();
  entered_.clear();
  ++stamp_;
  if (camera) {
    Frustum frustum = Frustum::fromViewProjection(camera->viewProjection(viewport_.aspect()));
    // The index walk must not meet a listener that changes the hierarchy: tell afterwards.
    for (MeshRenderer* r : world.componentsOfType<MeshRenderer>()) {
      if (!r->enabled() || !frustum.intersects(r->worldBounds())) continue;
      scratch_.emplace_back(r);
      r->seenAt_ = stamp_;
      if (!r->visible_) entered_.emplace_back(r);
    }
  }
  for (Ref<MeshRenderer>& now : entered_)
    if (MeshRenderer* r = now.get(); r && !r->visible_) notify(*r, true);
  // Renderers seen last time and not now: out of view, disabled or deactivated. Removed ones
  // read empty and are dropped silently.
  for (Ref<MeshRenderer>& was : visible_) {
    MeshRenderer* r = was.get();
    if (r && r->visible_ && r->seenAt_ != stamp_) notify(*r, false);
  }
  std::swap(visible_, scratch_);
}

}  // namespace tw
