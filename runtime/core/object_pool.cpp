/*
 * Recycles copies of template objects, so that frequent spawning need not build a new hierarchy
 * each time. A copy goes from take() to its user, through giveBack() into the list of due parks,
 * and at the end of a frame into its template's free list, from which the next take() draws.
 * Entries are referred to by index, and a generation number in each tells a current park request
 * from an outdated one.
 */
#include "runtime/core/object_pool.h"

#include <algorithm>

namespace tw {

ObjectPool& ObjectPool::of(World& world) {
  if (ObjectPool* p = world.system<ObjectPool>()) return *p;
  return world.addSystem(std::unique_ptr<ObjectPool>(new ObjectPool(world)));
}

Object& ObjectPool::take(const Object& original, Vec3 position, Quat rotation) {
  ++takes_[&original];
  auto freeIt = free_.find(&original);
  while (freeIt != free_.end() && !freeIt->second.empty()) {
    const std::size_t index = freeIt->second.back();
    freeIt->second.pop_back();
    Entry& e = entries_[index];
    Object* copy = e.copy.get();
    if (!copy || copy->markedForRemoval()) continue;  // removed by someone else meanwhile
    e.parked = false;
    ++e.generation;
    ++reused_;
    refresh(e, *copy, original);
    copy->transform().setPosition(position);
    copy->transform().setRotation(rotation);
    // Activation comes last, so components that react to being enabled find their fields and
    // placement already renewed.
    copy->setActive(original.activeSelf());
    return *copy;
  }
  Object& copy = world_.instantiate(original, position, rotation);
  owner_[&copy] = entries_.size();
  entries_.push_back({&copy, &original, 0, false, {}});
  mapNodes(original, copy, entries_.back().remap);  // now, while making a copy allocates anyway
  ++created_;
  return copy;
}

void ObjectPool::refresh(Entry& e, Object& copy, const Object& original) {
  // Both hierarchies have the same shape: the copy was made from this template. Something in
  // play may have added or removed a child of the copy since its map was made.
  if (!nodesStillMapped(original, copy, e.remap)) {
    e.remap.objects.clear();
    mapNodes(original, copy, e.remap);
  }
  // The map has to be complete before any field is copied, because a reference may point at a node
  // that this walk reaches later.
  resetNodes(original, copy, e.remap, true);
}

void ObjectPool::mapNodes(const Object& s, Object& d, RefRemap& remap) {
  remap.objects[&s] = &d;
  const std::size_t n = std::min(s.children().size(), d.children().size());
  for (std::size_t i = 0; i < n; ++i) mapNodes(*s.child(i), *d.child(i), remap);
}

bool ObjectPool::nodesStillMapped(const Object& s, Object& d, const RefRemap& remap) {
  auto it = remap.objects.find(&s);
  if (it == remap.objects.end() || it->second != &d) return false;
  const std::size_t n = std::min(s.children().size(), d.children().size());
  for (std::size_t i = 0; i < n; ++i)
    if (!nodesStillMapped(*s.child(i), *d.child(i), remap)) return false;
  return true;
}

void ObjectPool::resetNodes(const Object& s, Object& d, const RefRemap& remap, bool root) {
  if (!root) {
    d.transform().setLocalPosition(s.transform().localPosition());
    d.transform().setLocalRotation(s.transform().localRotation());
    d.setActive(s.activeSelf());
  }
  d.transform().setLocalScale(s.transform().localScale());
  const std::size_t nc = std::min(s.components().size(), d.components().size());
  for (std::size_t i = 0; i < nc; ++i) {
    const Component& from = *s.components()[i];
    Component& to = *d.components()[i];
    if (&from.type() != &to.type()) continue;
    for (const FieldInfo& f : from.type().fields) f.copy(from, to, remap);
    to.setEnabled(from.enabled());
    // Runs after the fields are copied, so a reset that reads them sees the template's values.
    if (auto* r = dynamic_cast<Reusable*>(&to)) r->resetForReuse();
  }
  const std::size_t n = std::min(s.children().size(), d.children().size());
  for (std::size_t i = 0; i < n; ++i) resetNodes(*s.child(i), *d.child(i), remap, false);
}

void ObjectPool::giveBack(Object& o, double delay) {
  auto it = owner_.find(&o);
  if (it == owner_.end()) {
    world_.destroy(o, delay);
    return;
  }
  Entry& e = entries_[it->second];
  if (e.copy.get() != &o) {  // a removed copy's address was taken by a newer object
    owner_.erase(it);
    world_.destroy(o, delay);
    return;
  }
  if (e.parked) return;
  // Even without a delay the copy stays active until the end of the frame. Two requests for one
  // copy may wait here together: with delays of 5 and 0 the second parks it first, and if it is
  // then taken again its generation goes from 0 to 1, so the first request no longer matches.
  due_.push_back({it->second, e.generation, world_.time().gameTime + std::max(delay, 0.0)});
}

void ObjectPool::park(Entry& e) {
  Object* copy = e.copy.get();
  if (!copy) return;
  copy->setActive(false);
  e.parked = true;
  // The subtraction yields the index only if e is the element inside entries_, not a copy of it.
  free_[e.original].push_back(static_cast<std::size_t>(&e - entries_.data()));
}

void ObjectPool::onEndOfFrame(World& world) {
  const double now = world.time().gameTime;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < due_.size(); ++i) {
    const Due d = due_[i];
    Entry& e = entries_[d.entry];
    if (e.parked || e.generation != d.generation) continue;  // taken again since
    if (d.at <= now) {
      park(e);
    } else {
      due_[kept++] = d;
    }
  }
  due_.resize(kept);
}

void ObjectPool::onSceneChanged(World&) {
  // The copies lived in the scene that was replaced.
  entries_.clear();
  free_.clear();
  owner_.clear();
  due_.clear();
  takes_.clear();
}

ObjectPool::Counts ObjectPool::counts() const {
  Counts c;
  c.created = created_;
  c.reused = reused_;
  for (const Entry& e : entries_) {
    // A removed copy keeps its entry but counts as neither parked nor live, so the two can add up
    // to less than created.
    if (!e.copy) continue;
    (e.parked ? c.parked : c.live) += 1;
  }
  return c;
}

}  // namespace tw
