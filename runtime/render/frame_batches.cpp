/*
 * Merges the frame's instances into CPU meshes, uploads them and draws each mesh whole. draw()
 * keeps one mesh per batch group and consumes its input lists, while drawCasters() puts everything
 * into a single mesh and leaves its input untouched.
 */
#include "runtime/render/frame_batches.h"

namespace tw {

BatchDrawStats FrameBatches::draw(std::map<BatchKey, std::vector<GpuInstance>>& lists, const UseTexture& useTexture,
                                  PassHandover& handover) {
  // The map entries stay from earlier frames, so a group with no instances now remains as an empty
  // mesh and is skipped before upload.
  for (auto& [group, data] : scratch_) data.clear();
  for (auto& [key, list] : lists) {
    if (list.empty()) continue;
    // Keys that differ only in geometry can share a group, so their vertices are appended one
    // after another in key order.
    BatchMesh& data = scratch_[BatchGroup::of(key)];
    const MeshData& unit = unitShapes_.get(key.geometry);
    for (const GpuInstance& inst : list) data.append(unit, inst);
    list.clear();
  }
  BatchDrawStats stats;
  // std::map orders groups with the upright ones (flat false) first.
  for (const auto& [group, data] : scratch_) {
    if (data.indices.empty()) continue;
    BatchGpuMesh& mesh = meshes_[group];
    mesh.group = group;
    mesh.upload(data, GL_STREAM_DRAW);
    drawMerged(mesh, useTexture, handover);
    stats.count(mesh);
  }
  return stats;
}

BatchDrawStats FrameBatches::drawCasters(const std::map<ShapeGeometry, std::vector<GpuInstance>>& lists) {
  casterScratch_.clear();
  for (const auto& [geometry, list] : lists) {
    const MeshData& unit = unitShapes_.get(geometry);
    for (const GpuInstance& inst : list) casterScratch_.append(unit, inst);
  }
  BatchDrawStats stats;
  if (casterScratch_.indices.empty()) return stats;
  casters_.upload(casterScratch_, GL_STREAM_DRAW);
  casters_.draw();
  stats.count(casters_);
  return stats;
}

}  // namespace tw
