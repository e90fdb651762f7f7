// Which resting renderers are drawn from their cell's merged meshes, and when a cell is made again.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "runtime/core/world.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/render/render_types.h"
#include "runtime/render/static_batch_plan.h"

namespace tw {
namespace {

// Two buildings sharing a cell and a third far off, offered the way the renderer does it.
class StaticBatching : public ::testing::Test {
 protected:
  StaticBatching() {
    registerRenderTypes(world.types());
    for (Vec3 at : {Vec3(4, 0, 4), Vec3(12, 0, 8), Vec3(300, 0, -200)}) {
      MeshRenderer& r = world.createObject("Building").addComponent<MeshRenderer>();
      r.transform().setPosition(at);
      r.body.size = {6, 20, 6};
      buildings.push_back(&r);
    }
  }
  static std::vector<BatchItem> itemsOf(const MeshRenderer& r) {
    std::vector<BatchItem> items;
    const Mat4 model = r.transform().localToWorld();
    r.forEachPart([&](const MeshPart& p) {
      if (p.material.transparent) return;
      items.push_back({BatchKey{false, geometryOf(p), 0}, GpuInstance{model * p.matrix(), p.material.color, Vec4(0), Vec4(0)}});
    });
    return items;
  }
  // One frame: which buildings the merged meshes draw, and the cells to make again (made).
  std::vector<bool> frame() {
    plan.beginFrame();
    std::vector<bool> batched;
    for (MeshRenderer* r : buildings) batched.push_back(r->enabled() && plan.offer(*r, itemsOf(*r), r->worldBounds()));
    plan.endFrame();
    stale = plan.staleCells().size();
    for (auto key : std::vector(plan.staleCells())) plan.rebuilt(key);
    return batched;
  }
  std::size_t membersOfFirstCell() const {
    const auto* c = plan.cell(StaticBatchPlan::cellOf(buildings[0]->worldBounds()));
    return c ? c->members.size() : 0;
  }
  void settle() {
    for (uint32_t i = 0; i < StaticBatchPlan::kSettleFrames + 1; ++i) frame();
  }

  World world;
  StaticBatchPlan plan;
  std::vector<MeshRenderer*> buildings;
  std::size_t stale = 0;
};

TEST_F(StaticBatching, RestingRenderersJoinTheirCellOnceAndStayThere) {
  // The first frame sees them, the next kSettleFrames find them unchanged.
  for (uint32_t i = 0; i < StaticBatchPlan::kSettleFrames; ++i) {
    EXPECT_EQ(frame(), std::vector<bool>(3, false));
    EXPECT_EQ(stale, 0u);
  }
  // All three come to rest together: their two cells are made once.
  EXPECT_EQ(frame(), std::vector<bool>(3, true));
  EXPECT_EQ(stale, 2u);
  EXPECT_EQ(membersOfFirstCell(), 2u);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(frame(), std::vector<bool>(3, true));
    ASSERT_EQ(stale, 0u) << "frame " << i;
  }
}

// Anything a building draws that changes takes it out of its cell at once (the cell is made
// again without it) until it has rested again; the far cell is left alone.
TEST_F(StaticBatching, AChangedRendererLeavesItsCellUntilItRestsAgain) {
  struct Case {
    const char* what;
    std::function<void(MeshRenderer&)> change;
    bool rejoins;
  } cases[] = {
      {"moved", [](MeshRenderer& r) { r.transform().translate({0.5f, 0, 0}); }, true},
      {"resized", [](MeshRenderer& r) { r.body.size.y = 25; }, true},
      {"recoloured", [](MeshRenderer& r) { r.body.material.color = {1, 0, 0, 1}; }, true},
      {"given a part", [](MeshRenderer& r) { r.parts.push_back(MeshPart{}); }, true},
      {"made see-through", [](MeshRenderer& r) { r.body.material.transparent = true; }, false},
      {"switched off", [](MeshRenderer& r) { r.setEnabled(false); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    settle();
    ASSERT_EQ(frame(), std::vector<bool>(3, true));
    c.change(*buildings[1]);
    const std::vector<bool> batched = frame();
    EXPECT_FALSE(batched[1]);
    EXPECT_TRUE(batched[0] && batched[2]);
    EXPECT_EQ(stale, 1u);
    EXPECT_EQ(membersOfFirstCell(), 1u);
    settle();
    EXPECT_EQ(frame()[1], c.rejoins);
    EXPECT_EQ(membersOfFirstCell(), c.rejoins ? 2u : 1u);
    // Back as it was for the next case.
    buildings[1]->parts.clear();
    buildings[1]->body.material.transparent = false;
    buildings[1]->setEnabled(true);
  }
}

}  // namespace
}  // namespace tw
