/*
 * Compares a renderer's present parts and transform chain with the copies kept when its boxes were
 * last made. The checks change nothing and the keep functions overwrite the copies, so each pair
 * must walk its parts or transforms in the same order.
 */
#include "runtime/render/world_bounds_cache.h"

#include <cstring>

#include "runtime/core/object.h"

namespace tw {
namespace {

// Bit for bit: a value that merely compares equal (0 and -0) could still give other bounds.
template <class T>
bool sameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

bool WorldBoundsCache::same(const PartKey& a, const PartKey& b) {
  return a.shape == b.shape && sameBits(a.size, b.size) && sameBits(a.position, b.position) &&
         sameBits(a.rotation, b.rotation);
}

bool WorldBoundsCache::partsKept(const MeshPart& body, const std::vector<MeshPart>& parts) const {
  // One key more than `parts`, for the body. Before the first bounds the size is 0 and never
  // matches, so parts_[0] is not read.
  if (parts_.size() != parts.size() + 1 || !same(parts_[0], keyOf(body))) return false;
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (!same(parts_[i + 1], keyOf(parts[i]))) return false;
  return true;
}

void WorldBoundsCache::keepParts(const MeshPart& body, const std::vector<MeshPart>& parts) {
  parts_.clear();
  parts_.push_back(keyOf(body));
  for (const MeshPart& p : parts) parts_.push_back(keyOf(p));
}

bool WorldBoundsCache::chainKept(const Transform& t) const {
  std::size_t depth = 0;
  for (const Transform* at = &t; at; at = at->parent(), ++depth)
    if (depth == chain_.size() || chain_[depth].anchor != at->object().anchor() || chain_[depth].version != at->version())
      return false;
  // Catches a shortened chain: with 3 links kept and 2 transforms now, the loop may find no
  // difference and depth ends at 2.
  return depth == chain_.size();
}

void WorldBoundsCache::keepChain(const Transform& t) {
  chain_.clear();
  for (const Transform* at = &t; at; at = at->parent()) chain_.push_back({at->object().anchor(), at->version()});
}

}  // namespace tw
