/*
 * Runs the frame and carries objects through their lifecycle, from creation to removal. runFrame
 * goes through input, owed physics steps, per-frame steps, routines, animation, after-frame steps
 * and rendering, then calls endOfFrame. Removals and scene loads asked for during a frame wait in
 * queues until then, because the step lists hold raw component pointers. Changes to the structure
 * set a dirty flag, and the step lists and lookup indexes are brought up to date at their next
 * use. Activation drives the callbacks: creation once, enable and disable in pairs, and start-up
 * through a queue.
 */
#include "runtime/core/world.h"

#include "runtime/core/bounded_file.h"
#include "runtime/core/background_task.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <filesystem>

#include "runtime/core/check.h"

namespace tw {

World::World(WorldConfig config)
    : config_(std::move(config)),
      scheduler_(time_, [this](Component& c, std::string_view h) { callHandler(c, h); },
                 [this](std::string_view line) { log_.warning(line); }),
      active_(std::make_unique<Scene>(*this, "", true)),
      persistent_(std::make_unique<Scene>(*this, "Persistent", true)),
      templates_(std::make_unique<Scene>(*this, "Templates", false)) {
  loadLayerNames();
}

void World::loadLayerNames() {
  layerNames_[0] = "Default";
  layerNames_[1] = "TransparentFX";
  layerNames_[2] = "Ignore Raycast";
  layerNames_[4] = "Water";
  layerNames_[5] = "UI";
  const std::filesystem::path file = config_.contentDir / "layers.json";
  std::error_code ec;
  // symlink_status does not follow links, so a link whose target is missing counts as present and
  // goes on to the read instead of passing for "no file".
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return;  // the built-in names only
  const Result<std::string> text = readBoundedFile(file, kContentFile);
  if (!text) {
    log_.error(text.failure().detail + "; only the built-in layer names are known");
    return;
  }
  // With exceptions off, malformed text gives a discarded value, which is not an object and so
  // ends in the error below.
  const Json doc = Json::parse(*text, nullptr, false);
  if (!doc.is_object() || !doc.contains("layers") || !doc["layers"].is_object()) {
    log_.error((config_.contentDir / "layers.json").string() + ": expects {\"layers\": {\"8\": \"Name\"}}");
    return;
  }
  for (auto it = doc["layers"].begin(); it != doc["layers"].end(); ++it) {
    char* end = nullptr;
    const long i = std::strtol(it.key().c_str(), &end, 10);
    // The whole key must be a number from 0 to 31: "8" passes, "8x" stops at the x and "32" is out
    // of range. A bad entry is skipped and the others still apply.
    if (*end != 0 || i < 0 || i > 31 || !it.value().is_string()) {
      log_.error("layers.json: bad entry '" + it.key() + "'");
      continue;
    }
    // An entry for a built-in index replaces its name, so "4" here renames "Water".
    layerNames_[static_cast<std::size_t>(i)] = it.value().get<std::string>();
  }
}

// Unnamed slots are passed over, so an empty name gives -1 and not the first free slot. When two
// layers share a name, the lower index wins.
int World::layerIndex(std::string_view name) const {
  for (std::size_t i = 0; i < layerNames_.size(); ++i)
    if (!layerNames_[i].empty() && layerNames_[i] == name) return static_cast<int>(i);
  return -1;
}

const std::string& World::layerName(int index) const {
  // Static, so that the reference returned for an index out of range stays valid.
  static const std::string none;
  return index >= 0 && index < 32 ? layerNames_[static_cast<std::size_t>(index)] : none;
}

World::~World() {
  // Components may touch systems in onDestroy; tear scenes down while systems still exist.
  for (Scene* s : {active_.get(), persistent_.get()})
    while (!s->roots_.empty()) destroyNow(*s->roots_.back());
  backgroundScene_.reset();
  templates_.reset();
}

// ---------------------------------------------------------------- lifecycle

void World::onComponentAdded(Object& o, Component& c) {
  noteRefile(o);
  if (o.activeInHierarchy()) {
    deliverCreate(c);
    // Both conditions are read after onCreate, which may have disabled the component or
    // deactivated its object.
    if (c.enabled() && o.activeInHierarchy()) deliverEnable(c);
  }
}

void World::onEnabledChanged(Component& c) {
  structureDirty_ = true;  // the lists hold disabled components too: only the version moves
  // Under an inactive object the change brings no callback; refreshActivation reads the flag when
  // the object becomes active.
  if (!c.object().activeInHierarchy()) return;
  if (c.enabled())
    deliverEnable(c);
  else
    deliverDisable(c);
}

void World::onActiveChanged(Object& o) {
  noteRefile(o);
  // A root takes the live state of its scene in place of a parent's, so objects in a scene that is
  // not live stay inactive.
  const bool parentActive = o.parent() ? o.parent()->activeInHierarchy() : (o.scene() && o.scene()->live());
  refreshActivation(o, parentActive);
}

// Brings an object and its subtree in line with the parent's state, own components before
// children. Switching off a parent gives a child with activeSelf_ true && false = false: it is
// disabled but keeps its own flag, and so comes back with the parent. Creation and enabling go
// component by component, so the first one's onEnable runs before the second one's onCreate.
void World::refreshActivation(Object& o, bool parentActive) {
  const bool now = parentActive && o.activeSelf_;
  if (now != o.activeInHierarchy_) {
    o.activeInHierarchy_ = now;
    // Iterate by index: a step may add components to this object.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
      Component& c = *o.components_[i];
      if (now) {
        deliverCreate(c);
        if (!o.activeInHierarchy_) return;  // its creation step deactivated the object
        if (c.enabled()) deliverEnable(c);
      } else {
        deliverDisable(c);
        scheduler_.stopAll(c);  // deactivating an object ends its components' routines
      }
    }
  }
  // Passes on the flag as it stands now, since a callback above may have changed it.
  for (std::size_t i = 0; i < o.children_.size(); ++i) refreshActivation(*o.children_[i], o.activeInHierarchy_);
}

void World::deliverCreate(Component& c) {
  if (c.created_) return;
  // Set before the call, so that a nested activation from inside onCreate cannot run it twice.
  c.created_ = true;
  c.onCreate();
}

// enableNotified_ records that onEnable was delivered, which keeps it paired with onDisable
// however often the state is refreshed. A component switched off and on before its start is queued
// twice; runStarts skips the second entry because started_ is set by then.
void World::deliverEnable(Component& c) {
  if (c.enableNotified_ || !c.enabled_ || !c.object().activeInHierarchy()) return;
  c.enableNotified_ = true;
  c.onEnable();
  if (!c.started_) startQueue_.emplace_back(&c);
}

void World::deliverDisable(Component& c) {
  if (!c.enableNotified_) return;
  c.enableNotified_ = false;
  c.onDisable();
}

void World::runStarts() {
  // Starts may enable further components; those join the queue and start in this pass too.
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i].get();
    // A component that is inactive at this point leaves the queue unstarted; deliverEnable queues
    // it again when it is next enabled.
    if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    c->onStart();
  }
  startQueue_.clear();
}

// Calls a handler by name through the component's type record; the scheduler reaches components
// this way too. An unknown name is logged and otherwise ignored.
void World::callHandler(Component& c, std::string_view handler, std::optional<int> arg) {
  if (const HandlerInfo* h = c.type().handler(handler)) {
    h->call(c, arg);
    return;
  }
  log_.warning("no handler '" + std::string(handler) + "' on component " + c.type().name + " of " + c.object().path());
}

// ---------------------------------------------------------------- the frame

void World::setTimeScale(double s) {
  // Infinity and NaN freeze the game just as a negative scale does; they are not cut to the
  // maximum.
  if (!std::isfinite(s) || s < 0) s = 0;
  time_.timeScale = std::min(s, kMaxTimeScale);
}

void World::requireOutsideFrame(const char* what) const {
  TW_ASSERT(!inFrame_, std::string("World::") + what +
                           " was called during a frame: the step lists still walk the objects it would free. "
                           "Use World::loadScene (the switch happens at the end of the frame) instead.");
}

void World::runFrame(double realSeconds) {
  requireOutsideFrame("runFrame");
  if (!std::isfinite(realSeconds) || realSeconds < 0) realSeconds = 0;
  // A stall of 2 s counts as 1/3 s on both clocks, before the time scale is applied.
  realSeconds = std::min(realSeconds, Time::kMaxFrameTime);
  ++time_.frame;
  time_.realFrameTime = static_cast<float>(realSeconds);
  time_.realTime += realSeconds;
  const double scaled = realSeconds * time_.timeScale;
  time_.frameTime = static_cast<float>(scaled);
  time_.gameTime += scaled;
  // Time short of a whole step carries over: at scale 1, a first frame of 0.015 s owes too little
  // for a step, and a second brings the debt to 0.03, which runs one step and leaves 0.01.
  physicsOwed_ += scaled;
  const bool ownsTiming = frameTimings_.begin(time_.frame);

  // Walks a copy, because a step may cause the lists to be rebuilt. The copied pointers hold for
  // the pass since removals wait for endOfFrame, and the flags are read just before each call, so
  // a component disabled by an earlier one is skipped at once.
  auto runList = [this](std::vector<Component*>& list, void (Component::*step)()) {
    if (structureDirty_) rebuildStepLists();
    scratch_.assign(list.begin(), list.end());  // steps may change the hierarchy
    for (Component* c : scratch_)
      if (c->started_ && c->isActiveAndEnabled()) (c->*step)();
  };

  inFrame_ = true;
  // 1. input
  for (auto& s : systems_) s->onInput(*this);
  frameTimings_.mark(FrameStage::Input);

  // 2. physics steps owed by scaled time, at most kMaxPhysicsStepsPerFrame: beyond that the
  // simulation falls behind the clock instead of a frame that never ends.
  constexpr double kSlack = 1e-9;
  if (physicsOwed_ > kMaxPhysicsStepsPerFrame * Time::kPhysicsStep) {
    const double dropped = physicsOwed_ - kMaxPhysicsStepsPerFrame * Time::kPhysicsStep;
    physicsOwed_ = kMaxPhysicsStepsPerFrame * Time::kPhysicsStep;
    // Warns while the total is still zero, so a long overload does not fill the log.
    if (droppedPhysicsSeconds_ == 0.0)
      log_.warning("physics cannot keep up (time scale " + std::to_string(time_.timeScale) + "): running " +
                   std::to_string(kMaxPhysicsStepsPerFrame) + " steps a frame and dropping the rest of the owed time");
    droppedPhysicsSeconds_ += dropped;
  }
  // The slack absorbs rounding: an owed 0.0199999995 still counts as a full step, and the tiny
  // negative rest is set to 0.
  while (physicsOwed_ + kSlack >= Time::kPhysicsStep) {
    physicsOwed_ -= Time::kPhysicsStep;
    if (physicsOwed_ < 0) physicsOwed_ = 0;
    // Starts run before each step, so a component enabled during one step has started before it
    // takes part in the next.
    runStarts();
    // While this is set, Time::delta() returns the fixed step; start-up steps run outside it and
    // see the frame time.
    time_.inPhysicsStep = true;
    runList(physicsList_, &Component::onPhysicsStep);
    // Systems step after the components, and so work on what those changed in this same step.
    for (auto& s : systems_) s->onPhysicsStep(*this);
    time_.inPhysicsStep = false;
    ++physicsSteps_;
  }
  frameTimings_.mark(FrameStage::Physics);

  // 3. per-frame steps
  runStarts();
  // The starts are run again just above because a frame may owe no physics step, and the last step
  // may have enabled more components.
  runList(frameList_, &Component::onFrame);

  // 4. routines and delayed calls
  scheduler_.runDue();

  // 5. animation
  for (auto& s : systems_) s->onAnimate(*this);
  frameTimings_.mark(FrameStage::Frame);

  // 6. after-frame steps
  runList(afterList_, &Component::onAfterFrame);

  // 7. rendering and visibility
  frameTimings_.mark(FrameStage::AfterFrame);
  for (auto& s : systems_) s->onRender(*this);
  frameTimings_.mark(FrameStage::Render);

  // 8. removals, then a scene change
  inFrame_ = false;
  // inFrame_ has to be false by now: endOfFrame may reach loadSceneNow, which asserts that no
  // frame is running.
  endOfFrame();
  for (auto& s : systems_) s->onEndOfFrame(*this);
  frameTimings_.mark(FrameStage::AfterFrame);
  if (ownsTiming) frameTimings_.end();
}

// ---------------------------------------------------------------- removal

void World::markRemoval(Object& o) {
  // Marks the whole subtree at once, so the tag and name lookups pass over it although the objects
  // exist until the end of the frame.
  o.removalMarked_ = true;
  for (auto& c : o.children_) markRemoval(*c);
}

void World::destroy(Object& o, double delay) {
  if (!o.scene() || !o.scene()->live()) {
    log_.warning("refusing to remove " + o.path() + ": it is not in a live scene");
    return;
  }
  if (delay > 0) {
    // Due in game time, so a time scale of 0 holds the removal back. The Ref lets endOfFrame skip
    // an object that has gone in the meantime.
    delayedRemovals_.push_back({Ref<Object>(&o), time_.gameTime + delay});
    return;
  }
  // Already marked means that this object or an ancestor is queued, and the subtree goes with it.
  if (o.removalMarked_) return;
  markRemoval(o);
  removals_.emplace_back(&o);
  noteRefile(o);
}

void World::destroy(Component& c) {
  componentRemovals_.emplace_back(&c);
  structureDirty_ = true;
}

void World::onParentChanged(Object& o) {
  for (auto& s : systems_) s->onParentChanged(*this, o);
}

// Ends a component's life in a fixed order: disable, onDestroy, scheduler, systems, and the anchor
// last, so it still leads to the component during those callbacks. One that was never created gets
// no onDestroy.
void World::retire(Component& c) {
  deliverDisable(c);
  if (c.created_) c.onDestroy();
  scheduler_.forget(c);
  for (auto& s : systems_) s->onComponentRemoved(*this, c);
  c.anchor_->component = nullptr;
}

void World::destroyNow(Object& o) {
  // Children first, so a parent's onDestroy still sees a consistent object of its own.
  while (!o.children_.empty()) destroyNow(*o.children_.back());
  // Components go in reverse order, the last in the list first.
  for (auto it = o.components_.rbegin(); it != o.components_.rend(); ++it) retire(**it);
  forgetRefile(o);
  o.anchor_->object = nullptr;
  if (o.parent_) {
    auto& siblings = o.parent_->children_;
    for (auto it = siblings.begin(); it != siblings.end(); ++it)
      if (it->get() == &o) {
        // Taken out of the list before it is freed, so the destructor runs when the parent no
        // longer holds it.
        std::unique_ptr<Object> dying = std::move(*it);
        siblings.erase(it);
        return;  // freed here
      }
  } else if (o.scene_) {
    std::unique_ptr<Object> dying = o.scene_->release(o);
  }
}

void World::destroyComponentNow(Component& c) {
  Object& o = c.object();
  retire(c);
  // The world's lists hold raw pointers, so the component leaves them before the erase below frees
  // it.
  unfile(c);
  auto& list = o.components_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == &c) {
      list.erase(it);
      break;
    }
}

void World::endOfFrame() {
  // Removals after a delay that fall due now join this frame's removals.
  for (std::size_t i = 0; i < delayedRemovals_.size();) {
    if (delayedRemovals_[i].due <= time_.gameTime + 1e-9) {
      if (Object* o = delayedRemovals_[i].object.get()) destroy(*o);
      // The last entry fills the gap, so i stays put to test it next; the order of the list is not
      // kept.
      delayedRemovals_[i] = delayedRemovals_.back();
      delayedRemovals_.pop_back();
    } else {
      ++i;
    }
  }
  // onDestroy may remove more; loop until nothing is left.
  while (!removals_.empty() || !componentRemovals_.empty()) {
    // Works on a moved-out batch, because onDestroy may add to the member list during the walk;
    // such additions wait for the next round. Components go before objects in each round.
    auto comps = std::move(componentRemovals_);
    componentRemovals_.clear();
    for (auto& r : comps)
      if (Component* c = r.get()) destroyComponentNow(*c);
    auto objs = std::move(removals_);
    removals_.clear();
    // Marked for removal, they leave the lists now, while they still exist.
    if (!fullRefileDue_) fileRefiles();
    for (auto& r : objs)
      if (Object* o = r.get()) destroyNow(*o);
    structureDirty_ = true;
  }

  // If a background switch and a loadScene request fall in the same frame, the background scene
  // comes first and the requested one then replaces it.
  stepBackgroundLoad();
  if (pendingScene_) {
    const std::string name = std::move(*pendingScene_);
    // Cleared before the load, so that a loadScene call from the new scene's creation steps is
    // kept for the next frame.
    pendingScene_.reset();
    const Result<void> loaded = loadSceneNow(name);
    if (!loaded) log_.error(loaded.failure().detail);
    // A failed load leaves the running scene in place and its reason here; a successful one
    // empties it.
    lastLoadError_ = loaded ? std::string() : loaded.failure().detail;
  }
}

// ---------------------------------------------------------------- scenes

void World::loadScene(std::string_view name) { pendingScene_ = std::string(name); }

SceneLoad& World::loadSceneInBackground(std::string_view name) {
  if (backgroundRead_.valid()) backgroundRead_.wait();  // an earlier read is dropped once done
  backgroundRead_ = {};
  // The world owns this record: the returned reference ends with the next background request or
  // once the switch is done.
  background_ = std::make_unique<SceneLoad>();
  background_->scene = std::string(name);
  backgroundScene_.reset();
  // The task gets its own copies of the folder and the name and calls a static function, so the
  // worker does not touch the world's state.
  backgroundRead_ = startBackgroundTask(
      [dir = config_.contentDir, scene = background_->scene] { return World::readSceneFile(dir, scene); });
  return *background_;
}

// Moves a background load on by at most one stage a frame: wait for the file, build and prepare
// the scene, then switch once allowed and ready. A failure stays in the record and stops further
// work until another load is requested.
void World::stepBackgroundLoad() {
  if (!background_ || background_->failure) return;
  if (!backgroundScene_) {
    if (!backgroundRead_.valid()) return;
    // With waitForWorkers_ set, get() below blocks until the read is done, so the frame of the
    // build does not depend on how fast the file was read.
    if (!waitForWorkers_ && backgroundRead_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    const SceneRead read = backgroundRead_.get();
    BuiltScene built = buildRead(read, background_->scene);
    if (!built) {
      background_->failure = built.failure();
      log_.error(built.failure().detail);
      return;
    }
    backgroundScene_ = std::move(built).value();
    // Stays at 0.9 while the finished scene waits for allowSwitch and the systems.
    background_->progress = 0.9f;
    for (auto& sys : systems_) sys->onScenePrepare(*this, *backgroundScene_);
    return;  // the switch comes at the earliest in the next frame
  }
  if (!background_->allowSwitch) return;
  for (auto& sys : systems_)
    if (!sys->scenePrepared(*this)) return;
  background_->progress = 1.0f;
  switchTo(std::move(backgroundScene_));
  background_.reset();
}

Result<void> World::loadSceneNow(std::string_view name) {
  requireOutsideFrame("loadSceneNow");
  // Built before the old scene is touched, so a failure leaves the current scene running.
  BuiltScene scene = buildScene(name);
  if (!scene) return scene.failure();
  switchTo(std::move(scene).value());
  return {};
}

void World::switchTo(std::unique_ptr<Scene> scene) {
  ++sceneSwitches_;
  noteShapeChanged();
  while (!active_->roots_.empty()) destroyNow(*active_->roots_.back());
  removals_.clear();
  // Destroyed components leave null references in the queue; entries of surviving ones, such as
  // those in the persistent scene, stay.
  startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(), [](auto& r) { return !r; }),
                    startQueue_.end());
  active_ = std::move(scene);
  active_->live_ = true;
  noteShapeChanged();
  // Every creation step of the new scene runs before any start-up step (starts run next frame).
  // A creation step may move its root to the persistent scene; walk a snapshot of the roots.
  std::vector<Ref<Object>> roots;
  roots.reserve(active_->roots_.size());
  for (const auto& r : active_->roots_) roots.emplace_back(r.get());
  for (const Ref<Object>& r : roots)
    if (Object* o = r.get()) refreshActivation(*o, true);
  // Systems hear of the change after the creation steps but before the new scene's start-up steps.
  for (auto& s : systems_) s->onSceneChanged(*this);
}

// Moves the whole tree that holds the object, since a scene owns roots: keeping a child keeps its
// root and siblings too. Ownership passes from one scene to the other, with no activation refresh.
void World::keepAcrossLoads(Object& o) {
  Object* root = &o;
  while (root->parent()) root = root->parent();
  if (root->scene() == persistent_.get() || !root->scene()) return;
  std::unique_ptr<Object> owned = root->scene()->release(*root);
  if (owned) persistent_->adopt(std::move(owned));
  noteShapeChanged();
}

// ---------------------------------------------------------------- lookups

const std::vector<Component*>& World::componentsOfType(std::type_index type) const {
  static const std::vector<Component*> none;
  if (structureDirty_) rebuildStepLists();
  const TypeInfo* record = types_.find(type);
  // The record's index may lie past the table or its slot may be empty; both give the shared empty
  // list.
  if (!record || record->index >= byTypeIndex_.size() || !byTypeIndex_[record->index]) return none;
  return *byTypeIndex_[record->index];
}

// Visits parents before their children, the active scene before the persistent one, and inactive
// objects too. A false from f ends the whole walk, and indexing lets f append children or roots.
void World::forEachObject(const std::function<bool(Object&)>& f) const {
  std::function<bool(Object&)> walk = [&](Object& o) {
    if (!f(o)) return false;
    for (std::size_t i = 0; i < o.children_.size(); ++i)
      if (!walk(*o.children_[i])) return false;
    return true;
  };
  for (Scene* s : {active_.get(), persistent_.get()})
    for (std::size_t i = 0; i < s->roots_.size(); ++i)
      if (!walk(*s->roots_[i])) return;
}

// The flag keeps an object from being listed twice, however often it is written between two takes.
void World::noteMoved(Object& o) {
  if (o.transform_.listedAsMoved_) return;
  o.transform_.listedAsMoved_ = true;
  moved_.push_back(&o);
}

void World::forgetMoved(Object& o) {
  const auto it = std::find(moved_.begin(), moved_.end(), &o);
  if (it == moved_.end()) return;
  *it = moved_.back();  // the list's order means nothing
  moved_.pop_back();
  o.transform_.listedAsMoved_ = false;
}

// Clears the flags so that later writes list the objects again. The swap hands the caller's old
// buffer to the world for reuse, and its former contents are dropped.
void World::takeMoved(std::vector<Object*>& out) {
  for (Object* o : moved_) o->transform_.listedAsMoved_ = false;
  out.swap(moved_);
  moved_.clear();
}

// Ids count up from 0 in order of first use, so they can index the tag and name tables directly.
uint32_t World::intern(std::string_view text) {
  if (auto it = interned_.find(text); it != interned_.end()) return it->second;
  const auto id = static_cast<uint32_t>(interned_.size());
  interned_.emplace(std::string(text), id);
  return id;
}

const std::vector<Object*>* World::indexed(const std::vector<std::vector<Object*>>& index,
                                           std::string_view text) const {
  if (structureDirty_) rebuildStepLists();
  const auto it = interned_.find(text);  // a string no object ever had is not interned
  // A text interned after the tables were built can have an id past their end, which also means no
  // match.
  if (it == interned_.end() || it->second >= index.size()) return nullptr;
  return &index[it->second];
}

// The index holds the objects that were active when it was built; any change of activation or
// removal rebuilds it, and the flags are read again here all the same.
Object* World::findWithTag(std::string_view tag) const {
  if (const auto* list = indexed(byTag_, tag))
    for (Object* o : *list)
      if (o->activeInHierarchy() && !o->markedForRemoval()) return o;
  return nullptr;
}

std::vector<Object*> World::findAllWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  if (const auto* list = indexed(byTag_, tag))
    for (Object* o : *list)
      if (o->activeInHierarchy() && !o->markedForRemoval()) out.push_back(o);
  return out;
}

Object* World::find(std::string_view name) const {
  if (const auto* list = indexed(byName_, name))
    for (Object* o : *list)
      if (o->activeInHierarchy() && !o->markedForRemoval()) return o;
  return nullptr;
}

Object* World::findPath(std::string_view path) const {
  // When both scenes have an object at this path, the one in the active scene wins.
  if (Object* o = active_->findPath(path)) return o;
  return persistent_->findPath(path);
}

Object& World::createObject(std::string name, Object* parent) {
  auto owned = std::make_unique<Object>(*this, std::move(name));
  Object& o = *owned;
  if (parent) {
    // A child joins its parent's scene, which may be the persistent one; an object without a
    // parent becomes a root of the active scene.
    o.scene_ = parent->scene_;
    o.parent_ = parent;
    parent->children_.push_back(std::move(owned));
  } else {
    active_->adopt(std::move(owned));
  }
  // Runs after linking, since it reads the parent or the scene to decide whether the object is
  // active.
  onActiveChanged(o);
  return o;
}

}  // namespace tw
