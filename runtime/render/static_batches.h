#pragma once
// The merged meshes of resting renderers (StaticBatchPlan decides who is in which cell): per
// cell, one mesh per texture, flatness and sidedness, drawn as a single instance each by the
// scene programs and culled a cell at a time.
#include <functional>
#include <map>
#include <vector>

#include "runtime/render/batch_gpu_mesh.h"
#include "runtime/render/frustum.h"
#include "runtime/render/pass_handover.h"
#include "runtime/render/static_batch_plan.h"

namespace tw {

// What a pass of merged meshes drew.
struct BatchDrawStats {
  int drawCalls = 0;
  int parts = 0;
  long triangles = 0;
  void count(const BatchGpuMesh& m) {
    ++drawCalls;
    parts += m.parts;
    triangles += m.indexCount / 3;
  }
};

// Selects the program and binds the texture for a merged mesh's group.
using UseTexture = std::function<void(GLuint texture)>;

// Draws one merged mesh of `group`'s texture and sidedness (cull face on around it), and tells
// the pass's handover what it drew.
void drawMerged(const BatchGpuMesh& mesh, const UseTexture& useTexture, PassHandover& handover);

class StaticBatches {
 public:
  // Makes the plan's stale cells again from their members' parts (after its endFrame).
  void rebuild(StaticBatchPlan& plan);
  // Draws the cells that `view` sees, nearest first, the upright meshes of all of them before
  // the flat ones.
  BatchDrawStats draw(const Frustum& view, Vec3 eye, const UseTexture& useTexture, PassHandover& handover);
  void clear() { cells_.clear(); }

 private:
  struct CellMeshes {
    Aabb bounds;
    std::vector<BatchGpuMesh> meshes;
  };
  std::map<StaticBatchPlan::CellKey, CellMeshes> cells_;
  UnitShapes unitShapes_;
  std::map<BatchGroup, BatchMesh> scratch_;  // reused across rebuilds
  std::vector<std::pair<float, const CellMeshes*>> visible_;
};

}  // namespace tw
