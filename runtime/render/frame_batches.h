#pragma once
// This frame's moving parts merged, pre-transformed on the CPU, into one mesh per texture,
// flatness and sidedness, instead of one instanced draw per unit shape: a software rasteriser's
// fixed set-up per instance costs more than moving the vertices here. Refilled every frame.
#include <map>
#include <vector>

#include "runtime/render/static_batches.h"

namespace tw {

class FrameBatches {
 public:
  // Empties `lists` (instances by key, each list already in the order to draw) into this
  // frame's meshes and draws them: upright before flat.
  BatchDrawStats draw(std::map<BatchKey, std::vector<GpuInstance>>& lists, const UseTexture& useTexture,
                      PassHandover& handover);
  // Shadow casters by unit shape, all into one mesh (the depth program needs no texture).
  BatchDrawStats drawCasters(const std::map<ShapeGeometry, std::vector<GpuInstance>>& lists);
  void clear() {
    meshes_.clear();
    casters_ = {};
  }

 private:
  UnitShapes unitShapes_;
  std::map<BatchGroup, BatchMesh> scratch_;
  std::map<BatchGroup, BatchGpuMesh> meshes_;  // buffers kept from frame to frame, refilled
  BatchMesh casterScratch_;
  BatchGpuMesh casters_;
};

}  // namespace tw
