/*
 * Merges the parts of each stale cell into CPU meshes by group, uploads them and keeps them per
 * cell, for draw() to cull and order. rebuild() reports each finished cell back to the plan, which
 * keeps the two in step. Working buffers are emptied before each use, so nothing in them carries
 * meaning from one call to the next.
 */
#include "runtime/render/static_batches.h"

#include <algorithm>

namespace tw {

void drawMerged(const BatchGpuMesh& mesh, const UseTexture& useTexture, PassHandover& handover) {
  useTexture(mesh.group.texture);
  if (mesh.group.twoSided) glDisable(GL_CULL_FACE);
  mesh.draw();
  if (mesh.group.twoSided) glEnable(GL_CULL_FACE);
  handover.drew(mesh.indexCount / 3);
}

void StaticBatches::rebuild(StaticBatchPlan& plan) {
  for (const StaticBatchPlan::CellKey key : plan.staleCells()) {
    const StaticBatchPlan::Cell* cell = plan.cell(key);
    CellMeshes made;
    // Groups from earlier cells stay as empty entries, which the upload loop skips.
    for (auto& [group, data] : scratch_) data.clear();
    // A null cell adds nothing, so its old meshes are erased below.
    if (cell) {
      for (const StaticBatchPlan::Member* m : cell->members) {
        made.bounds.add(m->bounds);
        for (const BatchItem& item : m->items)
          scratch_[BatchGroup::of(item.key)].append(unitShapes_.get(item.key.geometry), item.instance);
      }
    }
    for (const auto& [group, data] : scratch_) {
      if (data.indices.empty()) continue;
      BatchGpuMesh& mesh = made.meshes.emplace_back();
      mesh.group = group;
      mesh.upload(data, GL_STATIC_DRAW);
    }
    if (made.meshes.empty())
      cells_.erase(key);
    else
      cells_[key] = std::move(made);
    // The loop is still walking the plan's own list, so rebuilt() must not change it.
    plan.rebuilt(key);
  }
  // Textures come and go between cells: keep the scratch from growing with every one seen.
  if (scratch_.size() > 64) scratch_.clear();
}

BatchDrawStats StaticBatches::draw(const Frustum& view, Vec3 eye, const UseTexture& useTexture,
                                   PassHandover& handover) {
  BatchDrawStats stats;
  visible_.clear();
  for (const auto& [key, cell] : cells_)
    if (view.intersects(cell.bounds)) visible_.emplace_back(glm::distance(eye, cell.bounds.center()), &cell);
  std::sort(visible_.begin(), visible_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // With cells A (nearer) and B in view, the order is A upright, B upright, A flat, B flat.
  for (const bool flat : {false, true})
    for (const auto& [distance, cell] : visible_)
      for (const BatchGpuMesh& m : cell->meshes) {
        if (m.group.flat != flat) continue;
        drawMerged(m, useTexture, handover);
        stats.count(m);
      }
  return stats;
}

}  // namespace tw
