#pragma once
// The world: scenes, objects, clocks, routines and the frame.
//
// One frame, in this order:
//   1. input events; UI presses call their handlers                (systems: onInput)
//   2. physics steps: while the scaled time owed is >= 0.02 s (at most kMaxPhysicsStepsPerFrame
//      steps; owed time beyond that is dropped), the components' physics steps, then the
//      physics system's step with its trigger and collision notifications
//   3. per-frame steps (start-up steps first for components that have not started)
//   4. timed routines whose wait is over resume; delayed calls that are due run
//   5. animation                                                   (systems: onAnimate)
//   6. after-frame steps
//   7. rendering and visibility to cameras                         (systems: onRender)
//   8. end of frame: removals, then a requested scene change       (systems: onEndOfFrame)
//
// Steps 1-7 walk the step lists: a scene may not be switched then (loadSceneNow and
// loadSceneFromJson stop the program with a message); loadScene defers the switch to step 8.
// Removal is deferred to step 8, so a pointer to an object or component stays valid for the
// rest of the frame in which it was marked; across frames hold a Ref instead.
#include <array>
#include <filesystem>
#include <map>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/frame_timings.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/core/reflection.h"
#include "runtime/core/result.h"
#include "runtime/core/routine_scheduler.h"
#include "runtime/core/scene.h"
#include "runtime/core/time.h"
#include "runtime/core/world_system.h"

namespace tw {

// A scene being loaded in the background: its switch-over waits for `allowSwitch`.
//
// The file is read and parsed on a worker thread; the objects are built (dormant) on the main
// thread once it is read, then each system may prepare its share off the main thread (the
// navigation mesh); the switch comes at the end of the first frame that finds everything ready
// and the switch allowed. No object is touched off the main thread. With waitForWorkers set
// (headless and scripted runs) each step waits for its worker, so the switch lands on the same
// frame in every run.
struct SceneLoad {
  std::string scene;
  bool allowSwitch = false;
  float progress = 0.0f;  // 0 to 0.9 while loading or held, 1 once switched
  std::optional<Failure> failure;  // why the scene could not be loaded (also logged); it never switches
  bool done() const { return progress >= 1.0f; }
};

// A typed view of an index list (see World::componentsOfType).
template <class T>
class ComponentsOf {
 public:
  using List = std::vector<Component*>;
  explicit ComponentsOf(const List& list) : list_(&list) {}
  struct iterator {
    List::const_iterator it;
    T* operator*() const { return static_cast<T*>(*it); }
    iterator& operator++() {
      ++it;
      return *this;
    }
    bool operator!=(const iterator& o) const { return it != o.it; }
  };
  iterator begin() const { return {list_->begin()}; }
  iterator end() const { return {list_->end()}; }
  std::size_t size() const { return list_->size(); }
  bool empty() const { return list_->empty(); }
  T* operator[](std::size_t i) const { return static_cast<T*>((*list_)[i]); }

 private:
  const List* list_;
};

struct WorldConfig {
  std::filesystem::path contentDir = TW_CONTENT_DIR;
  uint64_t seed = 1;
};

class World {
 public:
  explicit World(WorldConfig config = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  TypeRegistry& types() { return types_; }
  const TypeRegistry& types() const { return types_; }
  Log& log() { return log_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  RoutineScheduler& scheduler() { return scheduler_; }
  const WorldConfig& config() const { return config_; }
  // Stage timings of the last frames (a window loop adds its own stages to the same frame).
  FrameTimings& frameTimings() { return frameTimings_; }
  const FrameTimings& frameTimings() const { return frameTimings_; }

  // ---- Systems and services ----
  template <class T>
  T& addSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    systemIndex_[typeid(T)] = system.get();
    systems_.push_back(std::move(system));
    return ref;
  }
  template <class T>
  T* system() const {
    auto it = systemIndex_.find(typeid(T));
    return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
  }
  // Any object a component may need from the outside (preferences, input state, device).
  template <class T>
  void setService(T* service) { services_[typeid(T)] = service; }
  template <class T>
  T* service() const {
    auto it = services_.find(typeid(T));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second);
  }
  // Values the game treats as class-wide (one per game: the live manager, the flying flag),
  // kept here so that two worlds in one process never share them. Made with T's defaults on
  // first use and ended with the world, after its scenes.
  template <class T>
  T& classWide() {
    std::shared_ptr<void>& slot = classWide_[typeid(T)];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

  // ---- Scenes ----
  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return *persistent_; }
  Scene& templateScene() { return *templates_; }
  // Loads a scene file now, replacing the active scene (tests and start-up). A failure leaves the
  // active scene as it was; its detail names the file or the scene ("locate", "read", "parse",
  // "build").
  Result<void> loadSceneNow(std::string_view name);
  // Replaces the active scene at the end of this frame.
  void loadScene(std::string_view name);
  // Loads in the background; switches at the end of a frame once allowed and loaded.
  SceneLoad& loadSceneInBackground(std::string_view name);
  // Background work is waited for at once (deterministic runs); see SceneLoad.
  void setWaitForWorkers(bool on) { waitForWorkers_ = on; }
  bool waitForWorkers() const { return waitForWorkers_; }
  bool sceneChangePending() const { return pendingScene_.has_value() || background_ != nullptr; }
  // Counts every switch of the active scene, so a caller can tell a reload of the same name.
  uint64_t sceneSwitches() const { return sceneSwitches_; }
  // What the last deferred load (loadScene) reported; empty when it switched.
  const std::string& lastLoadError() const { return lastLoadError_; }
  // Keeps a root object (and its hierarchy) across scene loads.
  void keepAcrossLoads(Object& o);
  // A template by name from content/templates, loaded once and kept dormant.
  Object* findTemplate(std::string_view name);
  // As findTemplate, with the reason when there is none (missing, bad, or a cycle of templates).
  Result<Object*> loadTemplate(std::string_view name);
  // Registers a template from JSON (tests, generated content); returns its root.
  Result<Object*> registerTemplate(std::string_view name, const Json& doc, const std::string& file);
  // Builds a scene from JSON and makes it the active scene now.
  Result<void> loadSceneFromJson(std::string_view name, const Json& doc);

  // Layers by name (32); names come from content/layers.json.
  int layerIndex(std::string_view name) const;
  const std::string& layerName(int index) const;

  // ---- Objects ----
  Object& createObject(std::string name, Object* parent = nullptr);
  Object& instantiate(const Object& original, Vec3 position, Quat rotation, Object* parent = nullptr);
  Object& instantiate(const Object& original, Object* parent = nullptr);
  // Marks for removal at the end of this frame, or after `delay` seconds of game time.
  void destroy(Object& o, double delay = 0.0);
  void destroy(Component& c);

  // Lookups by tag and name read an index of the active and persistent scenes' active objects
  // (kept with the step lists), so they find what a walk in hierarchy order would find first.
  Object* findWithTag(std::string_view tag) const;
  Object* find(std::string_view name) const;
  std::vector<Object*> findAllWithTag(std::string_view tag) const;
  template <class T>
  T* findComponent() const {
    T* found = nullptr;
    forEachObject([&](Object& o) {
      if (!found && o.activeInHierarchy() && !o.markedForRemoval()) found = o.getComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> findComponents() const {
    std::vector<T*> out;
    forEachObject([&](Object& o) {
      if (o.activeInHierarchy() && !o.markedForRemoval())
        for (T* c : o.getComponents<T>()) out.push_back(c);
      return true;
    });
    return out;
  }
  // The components of exactly type T (not subclasses) on active objects, enabled or not, in
  // hierarchy order: an index kept with the step lists, so a per-frame lookup walks no tree and
  // allocates nothing. The view is valid until the hierarchy next changes; a walk that may
  // change it (adds, removes, activates) copies the view first.
  template <class T>
  ComponentsOf<T> componentsOfType() const {
    return ComponentsOf<T>(componentsOfType(std::type_index(typeid(T))));
  }
  const std::vector<Component*>& componentsOfType(std::type_index type) const;
  // Counts the changes of the hierarchy (objects, components, activation, names, tags): a result
  // of findWithTag or find kept with it is still the lookup's answer while it is unchanged.
  uint64_t hierarchyVersion() const {
    if (structureDirty_) rebuildStepLists();
    return hierarchyVersion_;
  }
  // The small number a name or tag is indexed by (each distinct string once per world).
  uint32_t intern(std::string_view text);
  // Visits every object (active or not) of the active and persistent scenes in hierarchy order
  // until `f` returns false.
  void forEachObject(const std::function<bool(Object&)>& f) const;
  Object* findPath(std::string_view path) const;

  // ---- Frame ----
  // Runs one frame of `realSeconds` (capped at Time::kMaxFrameTime).
  void runFrame(double realSeconds);
  // Clamped to [0, kMaxTimeScale]; NaN reads as 0 (stopped).
  void setTimeScale(double s);
  static constexpr double kMaxTimeScale = 100.0;
  // A frame runs at most this many physics steps; the rest of the owed time is dropped.
  static constexpr int kMaxPhysicsStepsPerFrame = 100;
  double droppedPhysicsSeconds() const { return droppedPhysicsSeconds_; }
  bool inFrame() const { return inFrame_; }
  double physicsTimeOwed() const { return physicsOwed_; }
  uint64_t physicsSteps() const { return physicsSteps_; }

  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // ---- Called by Object and Component ----
  void onActiveChanged(Object& o);
  void onEnabledChanged(Component& c);
  void onComponentAdded(Object& o, Component& c);
  void callHandler(Component& c, std::string_view handler, std::optional<int> arg = {});
  // A change of the tree's shape: the lists are filed anew.
  void markStructureChanged() { noteShapeChanged(); }
  // `o` has a new parent: the systems hear of it.
  void onParentChanged(Object& o);
  // An object's name or tag changed.
  void onRenamed(Object& o);
  // Objects whose transform was written, or whose parent changed, since the list was last taken:
  // the physics places only what lies under them instead of checking every collider each step.
  // Each object is listed once; one destroyed meanwhile leaves the list.
  void noteMoved(Object& o);
  void forgetMoved(Object& o);
  // Hands the list over (into `out`, replacing its contents) and starts an empty one.
  void takeMoved(std::vector<Object*>& out);

 private:
  void refreshActivation(Object& o, bool parentActive);
  void deliverCreate(Component& c);
  void deliverEnable(Component& c);
  void deliverDisable(Component& c);
  void runStarts();
  // The step lists and lookup indexes (world_step_lists.cpp).
  void rebuildStepLists() const;
  void fileEverything() const;
  void numberAndFile(const Object& o, bool parentActive, uint32_t& next) const;
  void file(const Object& o) const;
  std::vector<Component*>& typeList(const Component& c) const;
  // `o`'s subtree is filed again at the next rebuild: it was switched on or off, marked for
  // removal or given a component.
  void noteRefile(Object& o);
  // Whether the last full walk numbered `o` in a live scene, so its subtree can be refiled alone.
  bool numbered(const Object& o) const;
  bool numberNewRoot(Object& o);
  void noteShapeChanged();
  void dropRefiles() const;
  void fileRefiles() const;
  void refileSubtree(const Object& top) const;
  // Before a component or object is freed: no list or pending refile may point at it.
  void unfile(Component& c);
  void forgetRefile(Object& o);
  void endOfFrame();
  void destroyNow(Object& o);
  void destroyComponentNow(Component& c);
  void retire(Component& c);
  void switchTo(std::unique_ptr<Scene> scene);
  void requireOutsideFrame(const char* what) const;
  using BuiltScene = Result<std::unique_ptr<Scene>>;
  BuiltScene buildScene(std::string_view name);
  struct SceneRead {
    std::string file;
    Result<Json> doc;
  };
  // Reads and parses a scene file; touches nothing of the world (runs on a worker thread).
  static SceneRead readSceneFile(std::filesystem::path contentDir, std::string name);
  void stepBackgroundLoad();
  // Builds a scene from what readSceneFile gave, or passes its failure on.
  BuiltScene buildRead(const SceneRead& read, std::string name);
  BuiltScene buildSceneFrom(const Json& doc, const std::string& file, std::unique_ptr<Scene> scene);
  Component& attachDormant(Object& o, const TypeInfo& type);
  std::unique_ptr<Object> cloneDormant(const Object& src);
  void loadLayerNames();
  friend class SceneBuilder;
  void markRemoval(Object& o);

  WorldConfig config_;
  TypeRegistry types_;
  Log log_;
  Time time_;
  RoutineScheduler scheduler_;

  std::vector<std::unique_ptr<WorldSystem>> systems_;
  std::unordered_map<std::type_index, WorldSystem*> systemIndex_;
  std::unordered_map<std::type_index, void*> services_;
  // Declared after the systems so it ends before them (an ad held here points into one).
  std::unordered_map<std::type_index, std::shared_ptr<void>> classWide_;
  // Before the scenes: objects leave it as they are destroyed.
  std::vector<Object*> moved_;

  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> templates_;
  std::map<std::string, Object*, std::less<>> templateIndex_;
  std::vector<std::unique_ptr<Scene>> templateHolders_;
  std::vector<std::string> templateChain_;  // templates being built, outermost first
  std::array<std::string, 32> layerNames_;
  std::optional<std::string> pendingScene_;
  std::unique_ptr<SceneLoad> background_;
  std::unique_ptr<Scene> backgroundScene_;
  std::future<SceneRead> backgroundRead_;
  bool waitForWorkers_ = false;

  // Step lists in hierarchy order, rebuilt when objects, components or activation change.
  // Rebuilt lazily, also from const lookups: hence mutable.
  mutable bool structureDirty_ = true;
  mutable std::vector<Component*> frameList_, physicsList_, afterList_;
  // The components of each type record, by the record's index: a rebuild files every component
  // of the scene, and a type_index would hash and compare the type's mangled name each time.
  // Every component of one record is of its class (the record makes them), so a lookup by class
  // goes through the registry's record of it. Each list has a node of its own, which never moves
  // while the index grows.
  mutable std::vector<std::unique_ptr<std::vector<Component*>>> byTypeIndex_;
  // Active objects by interned name and by interned tag, in hierarchy order.
  mutable std::vector<std::vector<Object*>> byName_, byTag_;
  mutable uint64_t hierarchyVersion_ = 0;
  // A full walk is due (the shape changed), or else the subtrees to file again.
  mutable bool fullRefileDue_ = true;
  mutable std::vector<Object*> refiles_;
  mutable uint32_t numbering_ = 0;  // counts full walks; an object numbered by the last one has it
  mutable uint32_t nextActiveKey_ = 0;  // the number a root added to the active scene gets
  // Scratch of a subtree's refile, kept so that a refile allocates nothing once grown.
  struct Refile {
    std::vector<Component*> frame, physics, after, typed, components;
    std::vector<const Component*> types;  // one component of each type in the subtree
    std::vector<std::pair<uint32_t, Object*>> named, tagged;
    std::vector<uint32_t> names, tags;
    std::vector<Object*> objects;
  };
  mutable Refile refile_;
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, uint32_t, TextHash, std::equal_to<>> interned_;
  const std::vector<Object*>* indexed(const std::vector<std::vector<Object*>>& index, std::string_view text) const;
  std::vector<Component*> scratch_;
  std::vector<Ref<Component>> startQueue_;
  std::vector<Ref<Object>> removals_;
  std::vector<Ref<Component>> componentRemovals_;
  struct DelayedRemoval {
    Ref<Object> object;
    double due;
  };
  std::vector<DelayedRemoval> delayedRemovals_;

  FrameTimings frameTimings_;
  double physicsOwed_ = 0.0;
  double droppedPhysicsSeconds_ = 0.0;
  uint64_t physicsSteps_ = 0;
  uint64_t sceneSwitches_ = 0;
  std::string lastLoadError_;
  bool inFrame_ = false;  // steps 1-7 of runFrame: the step lists are being walked
  bool quitRequested_ = false;
};

template <class T>
T& Object::addComponent() {
  return static_cast<T&>(addComponent(world_.types().of<T>()));
}

}  // namespace tw
