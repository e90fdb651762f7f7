#pragma once
// Decides, at every render step, which mesh renderers the main camera sees, by testing their
// world bounds against its frustum. It runs windowed and headless alike, so a headless run
// hears the same became-visible/became-invisible notifications as a player would cause.
#include <cstdint>
#include <vector>

#include "runtime/core/ref.h"
#include "runtime/core/world_system.h"
#include "runtime/render/frustum.h"

namespace tw {

class MeshRenderer;
class VisibilityListener;

struct Viewport {
  int width = 1280;
  int height = 720;
  float aspect() const { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f; }
};

class VisibilitySystem : public WorldSystem {
 public:
  explicit VisibilitySystem(Viewport viewport = {}) : viewport_(viewport) {}

  // The window sets its drawable size here when it changes; headless keeps the default.
  void setViewport(Viewport v) { viewport_ = v; }
  Viewport viewport() const { return viewport_; }

  void onRender(World& world) override;

 private:
  void notify(MeshRenderer& r, bool visible);

  Viewport viewport_;
  std::vector<Ref<MeshRenderer>> visible_;  // renderers seen at the last step
  std::vector<Ref<MeshRenderer>> scratch_;
  std::vector<Ref<MeshRenderer>> entered_;    // came into view at this step
  std::vector<VisibilityListener*> listeners_;
  uint64_t stamp_ = 0;  // counts render steps; a renderer remembers the last one that saw it
};

}  // namespace tw
