/*
 * Groups renderers whose items and bounds have stopped changing into grid cells on x and z, and
 * lists the cells whose meshes need building again. A frame runs beginFrame(), one offer() per
 * renderer, then endFrame(), which fills stale_; rebuilt() follows once a cell's meshes match its
 * members.
 */
#include "runtime/render/static_batch_plan.h"

#include <algorithm>
#include <cmath>

namespace tw {
namespace {

bool sameBox(const Aabb& a, const Aabb& b) { return a.min == b.min && a.max == b.max; }

// Far-off or broken bounds land in the outermost cells instead of overflowing the index.
int cellIndex(float metres) {
  const float i = std::floor(metres / StaticBatchPlan::kCellSize);
  return std::isfinite(i) ? static_cast<int>(std::clamp(i, -1.0e6f, 1.0e6f)) : 0;
}

}  // namespace

void StaticBatchPlan::beginFrame() {
  ++frame_;
  for (auto& [key, c] : cells_) c.members.clear();
  stale_.clear();
}

// Returns true when the renderer is a member of its cell this frame. A change of items or bounds
// restarts the count, and kSettleFrames unchanged offers must follow.
bool StaticBatchPlan::offer(const MeshRenderer& renderer, std::span<const BatchItem> items, const Aabb& bounds) {
  Member& m = members_[&renderer];
  m.offeredAt = frame_;
  const bool same = sameBox(m.bounds, bounds) && std::equal(items.begin(), items.end(), m.items.begin(), m.items.end());
  if (!same) {
    if (m.joined) markDirty(m.cell);  // its old parts are in the cell's meshes
    m.joined = false;
    m.items.assign(items.begin(), items.end());
    m.bounds = bounds;
    m.stillFrames = 0;
    return false;
  }
  if (m.stillFrames < kSettleFrames) ++m.stillFrames;
  if (m.stillFrames < kSettleFrames || items.empty()) return false;
  if (!m.joined) {
    m.joined = true;
    m.cell = cellOf(bounds);
    markDirty(m.cell);
  }
  cells_[m.cell].members.push_back(&m);
  return true;
}

void StaticBatchPlan::endFrame() {
  for (auto it = members_.begin(); it != members_.end();) {
    // Only records not offered this frame are erased, so no pointer in a cell's members is left
    // dangling.
    if (it->second.offeredAt == frame_) {
      ++it;
      continue;
    }
    if (it->second.joined) markDirty(it->second.cell);
    it = members_.erase(it);
  }
  // The dirty flag catches what the count can't, such as one member leaving as another joins.
  for (auto& [key, c] : cells_)
    if (c.dirty || c.members.size() != c.builtWith) stale_.push_back(key);
}

const StaticBatchPlan::Cell* StaticBatchPlan::cell(CellKey key) const {
  auto it = cells_.find(key);
  return it == cells_.end() ? nullptr : &it->second;
}

void StaticBatchPlan::rebuilt(CellKey key) {
  auto it = cells_.find(key);
  if (it == cells_.end()) return;
  // Erasing an emptied cell ends the life of any pointer cell() gave for it.
  if (it->second.members.empty()) {
    cells_.erase(it);
    return;
  }
  it->second.builtWith = it->second.members.size();
  it->second.dirty = false;
}

void StaticBatchPlan::clear() {
  members_.clear();
  cells_.clear();
  stale_.clear();
}

StaticBatchPlan::CellKey StaticBatchPlan::cellOf(const Aabb& bounds) {
  const Vec3 c = bounds.center();
  return {cellIndex(c.x), cellIndex(c.z)};
}

}  // namespace tw
