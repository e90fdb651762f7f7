// The step lists and lookup indexes, in hierarchy order, kept without a walk of the whole tree
// each time something is switched on or off.
//
// A full walk numbers every object of the live scenes in hierarchy order, inactive ones too,
// and files the active ones. A subtree's numbers are consecutive, so its entries form one run
// of each list. After that an object switched on or off, marked for removal or given a
// component has only its own subtree filed again: the run is replaced by a fresh walk of the
// subtree, and every list reads exactly as a full walk would have left it. A root added at the
// end of the active scene (a pooled copy made) is numbered after its last object; the persistent
// scene is numbered from far above to leave room. What else changes the tree's shape or a
// listed object's keys (an object made under another or re-parented, a listed object's name or
// tag, a scene switch) numbers everything again with a full walk.
#include <algorithm>
#include <tuple>

#include "runtime/core/world.h"

namespace tw {
namespace {

constexpr uint32_t kPersistentKeys = 1u << 31;  // the persistent scene's first number

// Replaces the entries whose objects are numbered from..to (one run, the list being in
// numbering order) with `fresh`.
template <class T, class Key>
void replaceRun(std::vector<T*>& list, uint32_t from, uint32_t to, const std::vector<T*>& fresh, Key keyOf) {
  const auto begin = std::lower_bound(list.begin(), list.end(), from, [&](T* e, uint32_t k) { return keyOf(e) < k; });
  auto end = begin;
  while (end != list.end() && keyOf(*end) <= to) ++end;
  if (end - begin == static_cast<std::ptrdiff_t>(fresh.size())) {
    std::copy(fresh.begin(), fresh.end(), begin);
    return;
  }
  const auto at = list.erase(begin, end);
  list.insert(at, fresh.begin(), fresh.end());
}

// Calls `f` on each step list a component of a type with these hooks belongs in.
template <class F>
void forStepListsOf(uint32_t hooks, std::vector<Component*>& frame, std::vector<Component*>& physics,
                    std::vector<Component*>& after, F f) {
  if (hooks & kHookFrame) f(frame);
  if (hooks & kHookPhysics) f(physics);
  if (hooks & kHookAfterFrame) f(after);
}

}  // namespace

void World::file(const Object& o) const {
  for (auto [index, id] : {std::pair{&byName_, o.nameId_}, std::pair{&byTag_, o.tagId_}}) {
    if (index->size() <= id) index->resize(id + 1);
    (*index)[id].push_back(const_cast<Object*>(&o));
  }
  for (const auto& c : o.components_) {
    typeList(*c).push_back(c.get());
    forStepListsOf(c->type_->hooks, frameList_, physicsList_, afterList_, [&](auto& list) { list.push_back(c.get()); });
  }
}

std::vector<Component*>& World::typeList(const Component& c) const {
  const std::size_t slot = c.type_->index;
  if (byTypeIndex_.size() <= slot) byTypeIndex_.resize(slot + 1);
  std::unique_ptr<std::vector<Component*>>& ofType = byTypeIndex_[slot];
  if (!ofType) ofType = std::make_unique<std::vector<Component*>>();
  return *ofType;
}

void World::numberAndFile(const Object& o, bool parentActive, uint32_t& next) const {
  o.listKey_ = next++;
  o.listNumbering_ = numbering_;
  const bool active = parentActive && o.activeSelf_ && !o.removalMarked_;
  if (active) file(o);
  for (const auto& child : o.children_) numberAndFile(*child, active, next);
  o.listKeyEnd_ = next - 1;
}

void World::fileEverything() const {
  frameList_.clear();
  physicsList_.clear();
  afterList_.clear();
  for (auto& list : byTypeIndex_)
    if (list) list->clear();  // kept, with their capacity
  for (auto& list : byName_) list.clear();
  for (auto& list : byTag_) list.clear();
  dropRefiles();
  ++numbering_;
  uint32_t next = 1;
  for (const auto& r : active_->roots_) numberAndFile(*r, true, next);
  nextActiveKey_ = next;
  // Numbers run out only after two thousand million objects: a full walk is then the answer.
  next = std::max(next, kPersistentKeys);
  for (const auto& r : persistent_->roots_) numberAndFile(*r, true, next);
  fullRefileDue_ = false;
}

bool World::numbered(const Object& o) const {
  return o.listNumbering_ == numbering_ && (o.scene_ == active_.get() || o.scene_ == persistent_.get());
}

void World::noteRefile(Object& o) {
  structureDirty_ = true;
  if (fullRefileDue_) return;
  if (!numbered(o) && !numberNewRoot(o)) {
    noteShapeChanged();
    return;
  }
  if (o.listRefileDue_) return;
  o.listRefileDue_ = true;
  refiles_.push_back(&o);
}

bool World::numberNewRoot(Object& o) {
  if (o.parent_ || o.scene_ != active_.get() || active_->roots_.empty() || active_->roots_.back().get() != &o)
    return false;
  bool fresh = true;
  uint32_t count = 0;
  auto check = [&](auto& self, const Object& x) -> void {
    fresh = fresh && x.listNumbering_ != numbering_;
    ++count;
    for (const auto& child : x.children_) self(self, *child);
  };
  check(check, o);
  if (!fresh || nextActiveKey_ >= kPersistentKeys || kPersistentKeys - nextActiveKey_ < count) return false;
  auto number = [&](auto& self, const Object& x) -> void {
    x.listKey_ = nextActiveKey_++;
    x.listNumbering_ = numbering_;
    for (const auto& child : x.children_) self(self, *child);
    x.listKeyEnd_ = nextActiveKey_ - 1;
  };
  number(number, o);
  return true;
}

void World::onRenamed(Object& o) {
  // An object in no list (a copy being made, or one a full walk is due for anyway) only moves
  // the version; a listed one is filed under its new name by a full walk.
  if (numbered(o))
    noteShapeChanged();
  else
    structureDirty_ = true;
}

void World::noteShapeChanged() {
  structureDirty_ = true;
  fullRefileDue_ = true;
  dropRefiles();
}

void World::dropRefiles() const {
  for (Object* o : refiles_) o->listRefileDue_ = false;
  refiles_.clear();
}

void World::refileSubtree(const Object& top) const {
  bool parentActive = true;
  for (const Object* p = top.parent_; p; p = p->parent_)
    if (!p->activeSelf_ || p->removalMarked_) {
      parentActive = false;
      break;
    }
  // The subtree's entries as a full walk would file them, and every list they may be in now or
  // were in before (its components' types, its names and tags, active or not).
  Refile& r = refile_;
  r.frame.clear();
  r.physics.clear();
  r.after.clear();
  r.typed.clear();
  r.named.clear();
  r.tagged.clear();
  r.types.clear();
  r.names.clear();
  r.tags.clear();
  auto walk = [&](auto& self, const Object& o, bool above) -> void {
    const bool active = above && o.activeSelf_ && !o.removalMarked_;
    for (auto [ids, id] : {std::pair{&r.names, o.nameId_}, std::pair{&r.tags, o.tagId_}})
      if (std::find(ids->begin(), ids->end(), id) == ids->end()) ids->push_back(id);
    if (active) {
      r.named.emplace_back(o.nameId_, const_cast<Object*>(&o));
      r.tagged.emplace_back(o.tagId_, const_cast<Object*>(&o));
    }
    for (const auto& c : o.components_) {
      const auto seen = std::find_if(r.types.begin(), r.types.end(), [&](const Component* t) { return t->type_ == c->type_; });
      if (seen == r.types.end()) r.types.push_back(c.get());
      if (!active) continue;
      r.typed.push_back(c.get());
      forStepListsOf(c->type_->hooks, r.frame, r.physics, r.after, [&](auto& list) { list.push_back(c.get()); });
    }
    for (const auto& child : o.children_) self(self, *child, active);
  };
  walk(walk, top, parentActive);

  const uint32_t from = top.listKey_, to = top.listKeyEnd_;
  auto objectKey = [](const Object* o) { return o->listKey_; };
  auto componentKey = [](const Component* c) { return c->object_->listKey_; };
  replaceRun(frameList_, from, to, r.frame, componentKey);
  replaceRun(physicsList_, from, to, r.physics, componentKey);
  replaceRun(afterList_, from, to, r.after, componentKey);
  for (const Component* t : r.types) {
    r.components.clear();
    for (Component* c : r.typed)
      if (c->type_ == t->type_) r.components.push_back(c);
    replaceRun(typeList(*t), from, to, r.components, componentKey);
  }
  for (auto [index, ids, fresh] : {std::tuple{&byName_, &r.names, &r.named}, std::tuple{&byTag_, &r.tags, &r.tagged}})
    for (const uint32_t id : *ids) {
      r.objects.clear();
      for (const auto& [freshId, o] : *fresh)
        if (freshId == id) r.objects.push_back(o);
      if (index->size() <= id) index->resize(id + 1);
      replaceRun((*index)[id], from, to, r.objects, objectKey);
    }
}

void World::fileRefiles() const {
  // Each refile makes its subtree read as a full walk would; subtrees that nest or stand apart
  // give the same lists in any order.
  for (std::size_t i = 0; i < refiles_.size(); ++i) {
    Object* o = refiles_[i];
    o->listRefileDue_ = false;
    refileSubtree(*o);
  }
  refiles_.clear();
}

void World::unfile(Component& c) {
  if (fullRefileDue_) return;
  auto drop = [&](std::vector<Component*>& list) {
    if (const auto it = std::find(list.begin(), list.end(), &c); it != list.end()) list.erase(it);
  };
  forStepListsOf(c.type_->hooks, frameList_, physicsList_, afterList_, drop);
  drop(typeList(c));
}

void World::forgetRefile(Object& o) {
  if (!o.listRefileDue_) return;
  o.listRefileDue_ = false;
  std::erase(refiles_, &o);
}

void World::rebuildStepLists() const {
  if (fullRefileDue_)
    fileEverything();
  else
    fileRefiles();
  structureDirty_ = false;
  ++hierarchyVersion_;
}

}  // namespace tw
