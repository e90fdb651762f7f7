#pragma once
// Which renderers stand still long enough to have their opaque parts drawn from merged meshes,
// one per cell of the ground and look, and which cells' merged meshes must be made again.
//
// A software rasteriser pays a fixed set-up for every instance it draws, whatever the shader;
// a city of still boxes costs far less merged into a few meshes per cell. A renderer joins its
// cell's meshes once its parts have been the same for kSettleFrames frames, and leaves them as
// soon as anything it draws changes (placement, size, colour, texture), is switched off or
// removed; the cell it left is made again without it.
//
// Per frame: beginFrame, offer every enabled renderer with what it would draw, endFrame; then
// remake the cells staleCells() names and tell rebuilt() for each.
#include <cstdint>
#include <map>
#include <span>
#include <unordered_map>
#include <vector>

#include "runtime/render/batch_key.h"
#include "runtime/render/bounds.h"

namespace tw {

class MeshRenderer;

class StaticBatchPlan {
 public:
  static constexpr uint32_t kSettleFrames = 30;  // unchanged this long to join a merged mesh
  // Metres a side of a cell, culled and made again as a whole. Smaller cells cost more draws
  // than their culling saves (at 48 m the city took 119 draws and ran slower than instances);
  // larger ones make a change anywhere remake more of the city.
  static constexpr float kCellSize = 192.0f;

  struct CellKey {
    int x = 0, z = 0;
    auto operator<=>(const CellKey&) const = default;
  };
  struct Member {
    std::vector<BatchItem> items;  // its opaque parts, as last offered
    Aabb bounds;                   // its world bounds, likewise
    uint32_t stillFrames = 0;
    uint64_t offeredAt = 0;
    bool joined = false;
    CellKey cell;
  };
  struct Cell {
    std::vector<const Member*> members;  // this frame's, in the order offered
    std::size_t builtWith = 0;           // members when its meshes were last made
    bool dirty = true;
  };

  void beginFrame();
  // `items`: the renderer's opaque parts this frame; `bounds`: its world bounds. True when a
  // merged mesh draws those parts this frame (the caller leaves them out of its own lists).
  bool offer(const MeshRenderer& renderer, std::span<const BatchItem> items, const Aabb& bounds);
  // After every enabled renderer was offered: forgets those that were not.
  void endFrame();
  // The cells whose merged meshes no longer hold exactly their members.
  const std::vector<CellKey>& staleCells() const { return stale_; }
  const Cell* cell(CellKey key) const;
  // The cell's meshes now hold its members; a cell left empty is forgotten.
  void rebuilt(CellKey key);
  // Forgets everything (batching switched off).
  void clear();

  static CellKey cellOf(const Aabb& bounds);

 private:
  void markDirty(CellKey key) { cells_[key].dirty = true; }

  uint64_t frame_ = 0;
  // Keyed by address: one that reuses a removed renderer's address is a new member only if it
  // draws something else, and then it is treated as one that changed.
  std::unordered_map<const MeshRenderer*, Member> members_;
  std::map<CellKey, Cell> cells_;
  std::vector<CellKey> stale_;
};

}  // namespace tw
