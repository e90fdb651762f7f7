#pragma once
// A mesh renderer's bounds, kept from one render step to the next. Most renderers of a level
// stand still, and the bounds are asked for at every render step (visibility, culling). The
// bounds in the object's frame are made again only when a part's shape or placement changed;
// the world bounds only when those did, a transform up the chain was written or the chain
// itself changed. A kept box is the one the same sum would give now, bit for bit.
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/core/ref.h"
#include "runtime/render/bounds.h"
#include "runtime/render/mesh_desc.h"

namespace tw {

class Transform;

class WorldBoundsCache {
 public:
  // The bounds of these parts in their object's frame, from `make()` when they changed.
  template <class Make>
  const Aabb& local(const MeshPart& body, const std::vector<MeshPart>& parts, Make&& make) {
    if (!partsKept(body, parts)) {
      keepParts(body, parts);
      local_ = make();
      worldValid_ = false;
    }
    return local_;
  }
  // The local bounds under `t` in the world, from `make(local)` when they or the chain changed.
  template <class Make>
  const Aabb& world(const Transform& t, Make&& make) {
    if (!worldValid_ || !chainKept(t)) {
      keepChain(t);
      world_ = make(local_);
      worldValid_ = true;
    }
    return world_;
  }

 private:
  // What a part's bounds are made of.
  struct PartKey {
    Shape shape;
    Vec3 size, position;
    Quat rotation;
  };
  // One transform of the chain, from the renderer's own up to its root. The anchor, held, names
  // the object for good: no later object can take its place at the same address.
  struct Link {
    std::shared_ptr<Anchor> anchor;
    uint32_t version;
  };
  static PartKey keyOf(const MeshPart& p) { return {p.shape, p.size, p.position, p.rotation}; }
  static bool same(const PartKey& a, const PartKey& b);
  bool partsKept(const MeshPart& body, const std::vector<MeshPart>& parts) const;
  void keepParts(const MeshPart& body, const std::vector<MeshPart>& parts);
  bool chainKept(const Transform& t) const;
  void keepChain(const Transform& t);

  std::vector<PartKey> parts_;  // the body first; empty until the first bounds are made
  std::vector<Link> chain_;
  Aabb local_, world_;
  bool worldValid_ = false;
};

}  // namespace tw
