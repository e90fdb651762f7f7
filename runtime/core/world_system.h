#pragma once
// A runtime module that takes part in the frame (physics, animation, rendering, audio, UI).
// The world calls these hooks at the points of the frame written down in world.h.
namespace tw {

class World;
class Object;
class Component;

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual void onInput(World&) {}                      // 1: input events, UI presses
  virtual void onPhysicsStep(World&) {}                // 2: after the components' physics steps
  virtual void onAnimate(World&) {}                    // 5
  virtual void onRender(World&) {}                     // 7: drawing and visibility
  virtual void onEndOfFrame(World&) {}                 // 8: after removals and scene changes
  virtual void onComponentRemoved(World&, Component&) {}  // before the component is freed
  // An object was moved under another parent (or made a root): what its subtree's components
  // belong to may have changed although none of them was added or removed.
  virtual void onParentChanged(World&, Object&) {}
  virtual void onSceneChanged(World&) {}               // a new active scene is live
  // A scene loaded in the background is built and waits to go live: start any slow work for it
  // on a worker (it must not touch objects there); the switch waits until scenePrepared.
  virtual void onScenePrepare(World&, const class Scene&) {}
  virtual bool scenePrepared(World&) { return true; }
};

}  // namespace tw
