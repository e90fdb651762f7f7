#pragma once
// The base of every behaviour. The world calls the steps below in the frame order written down
// in world.h; a component overrides only the ones it needs (the registry notices which).
//
// Lifecycle: onCreate once, when its object is first active (at a scene load every onCreate runs
// before any onStart); onEnable/onDisable whenever enabled-and-active changes; onStart once before
// its first per-frame or physics step; onDestroy when it is removed.
#include <memory>
#include <string_view>

#include "runtime/core/ref.h"
#include "runtime/core/routine.h"

namespace tw {

class Object;
class World;
class Transform;
struct Time;
struct TypeInfo;
class TypeRegistry;  // each component's file registers its type: registerXType(TypeRegistry&)

class Component {
 public:
  Component();
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Object& object() const { return *object_; }
  Transform& transform() const;
  World& world() const;
  const Time& time() const;
  const TypeInfo& type() const { return *type_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and not marked for removal.
  bool isActiveAndEnabled() const;

  // Timed routines, by name.
  void startRoutine(std::string_view name, Routine routine);
  void stopRoutine(std::string_view name);
  void stopAllRoutines();
  bool isRoutineRunning(std::string_view name) const;

  // Delayed calls of a registered handler, in game time.
  void invoke(std::string_view handler, double delaySeconds);
  void cancelInvoke(std::string_view handler = {});
  bool isInvoking(std::string_view handler) const;

  // Lifecycle and steps.
  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onStart() {}
  virtual void onFrame() {}        // per-frame step
  virtual void onPhysicsStep() {}  // before each physics step; body writes take effect in it
  virtual void onAfterFrame() {}   // after animation, before rendering
  virtual void onDestroy() {}

  const std::shared_ptr<Anchor>& anchor() const { return anchor_; }

 private:
  friend class Object;
  friend class World;
  friend class SceneBuilder;
  Object* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  std::shared_ptr<Anchor> anchor_;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool enableNotified_ = false;  // onEnable delivered and not yet matched by onDisable
};

}  // namespace tw
