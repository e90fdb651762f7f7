#pragma once
// Pools of template copies for objects that are spawned and removed many times a second
// (projectiles, flashes, impact effects). take() hands out a parked copy of the template, or
// makes a new one when none is free; giveBack() parks it again, now or after a delay of game
// time. A copy taken again starts as a fresh copy would: its fields, child placements and
// active flags are copied from the template again, components that keep state outside their
// fields reset it (Reusable), and its components see onDisable/onEnable around the park.
//
// Objects that did not come from a pool are simply removed by giveBack(), so callers need not
// know where an object came from. Pools belong to a world and empty themselves when the active
// scene changes (the parked copies lived in it).
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "runtime/core/world.h"

namespace tw {

// A component whose state lives partly outside its registered fields (a physics body's
// velocity and owed pushes) puts it back to a freshly created state here.
class Reusable {
 public:
  virtual ~Reusable() = default;
  virtual void resetForReuse() = 0;
};

class ObjectPool : public WorldSystem {
 public:
  // The world's pool, installed on first use.
  static ObjectPool& of(World& world);

  Object& take(const Object& original, Vec3 position, Quat rotation);
  // Parks a pooled copy (or removes any other object) at the end of this frame, or after
  // `delay` seconds of game time. A later take() of the same copy cancels a pending park.
  void giveBack(Object& o, double delay = 0.0);
  bool isPooled(const Object& o) const { return owner_.count(&o) > 0; }

  struct Counts {
    std::size_t created = 0;  // copies ever made
    std::size_t reused = 0;   // takes served from a parked copy
    std::size_t parked = 0;   // copies waiting now
    std::size_t live = 0;     // copies handed out and not yet parked
  };
  Counts counts() const;
  // Copies of `original` handed out so far, new and reused.
  std::size_t takenOf(const Object* original) const {
    auto it = takes_.find(original);
    return it == takes_.end() ? 0 : it->second;
  }

  void onEndOfFrame(World& world) override;
  void onSceneChanged(World& world) override;

 private:
  struct Entry {
    Ref<Object> copy;
    const Object* original = nullptr;
    uint32_t generation = 0;  // bumped at every take, so a stale delayed park is ignored
    bool parked = false;
    // Template node -> copy node, made with the copy and kept while the copy's hierarchy still
    // matches, so a reuse allocates nothing.
    RefRemap remap;
  };
  struct Due {
    std::size_t entry;
    uint32_t generation;
    double at;
  };
  explicit ObjectPool(World& world) : world_(world) {}
  void refresh(Entry& e, Object& copy, const Object& original);
  static void mapNodes(const Object& s, Object& d, RefRemap& remap);
  static bool nodesStillMapped(const Object& s, Object& d, const RefRemap& remap);
  static void resetNodes(const Object& s, Object& d, const RefRemap& remap, bool root);
  void park(Entry& e);

  World& world_;
  std::vector<Entry> entries_;
  std::unordered_map<const Object*, std::vector<std::size_t>> free_;  // by template
  std::unordered_map<const Object*, std::size_t> owner_;              // copy -> entry
  std::vector<Due> due_;
  std::unordered_map<const Object*, std::size_t> takes_;
  std::size_t created_ = 0, reused_ = 0;
};

}  // namespace tw
