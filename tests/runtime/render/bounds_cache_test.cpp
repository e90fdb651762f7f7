// A renderer's bounds are kept between render steps: each kind of change that moves them must
// show in the very next answer, and an answer kept must be the one made from scratch.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/core/world.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/render/render_types.h"

namespace tw {
namespace {

// The bounds made from nothing kept: every part's box, under the whole chain of transforms.
Aabb madeNow(const MeshRenderer& r) {
  Aabb local;
  r.forEachPart([&](const MeshPart& p) { local.add(p.bounds()); });
  return local.transformed(r.transform().localToWorld());
}

void expectSame(const Aabb& a, const Aabb& b, const std::string& what) {
  EXPECT_EQ(a.min, b.min) << what;
  EXPECT_EQ(a.max, b.max) << what;
}

// A box renderer with one extra part, two levels under a root; its parent has a twin (the same
// depth, as often written, elsewhere), and another root stands beside.
class BoundsCache : public ::testing::Test {
 protected:
  BoundsCache() {
    registerRenderTypes(world.types());
    root = &world.createObject("Root");
    mid = &world.createObject("Mid", root);
    twin = &world.createObject("Twin", root);
    leaf = &world.createObject("Leaf", mid);
    other = &world.createObject("Other");
    other->transform().setPosition({40, 0, 0});
    renderer = &leaf->addComponent<MeshRenderer>();
    MeshPart extra;
    extra.position = {2, 0, 0};
    renderer->parts.push_back(extra);
    root->transform().setPosition({1, 2, 3});
    mid->transform().setLocalPosition({0, 1, 0});
    twin->transform().setLocalPosition({0, -5, 0});
  }

  World world;
  Object *root = nullptr, *mid = nullptr, *twin = nullptr, *leaf = nullptr, *other = nullptr;
  MeshRenderer* renderer = nullptr;
};

TEST_F(BoundsCache, EveryChangeShowsInTheNextAnswer) {
  const std::vector<std::pair<std::string, std::function<void()>>> changes = {
      // No transform is written: only the parent differs, at the same depth and write count.
      {"moved under the twin", [&] { leaf->setParent(twin, false); }},
      {"moved back", [&] { leaf->setParent(mid, false); }},
      {"root moved", [&] { root->transform().setPosition({5, 0, 0}); }},
      {"middle turned", [&] { mid->transform().setLocalEuler({0, 45, 0}); }},
      {"own object scaled", [&] { leaf->transform().setLocalScale({2, 1, 1}); }},
      {"body resized", [&] { renderer->body.size = {3, 1, 1}; }},
      {"part moved", [&] { renderer->parts[0].position = {0, 4, 0}; }},
      {"part turned", [&] { renderer->parts[0].rotation = math::fromEuler({0, 0, 30}); }},
      {"body hidden", [&] { renderer->body.shape = Shape::None; }},
      {"part added", [&] {
         MeshPart far;
         far.position = {0, 0, -6};
         renderer->parts.push_back(far);
       }},
      {"moved under another root", [&] { leaf->setParent(other, false); }},
      {"made a root", [&] { leaf->setParent(nullptr, false); }},
  };
  for (const auto& [what, change] : changes) {
    const Aabb before = renderer->worldBounds();
    expectSame(before, madeNow(*renderer), what + ", before");
    change();
    const Aabb after = renderer->worldBounds();
    expectSame(after, madeNow(*renderer), what);
    EXPECT_FALSE(after.min == before.min && after.max == before.max) << what << ": the change should move the bounds";
  }
}

TEST_F(BoundsCache, LocalBoundsFollowTheParts) {
  const Aabb before = renderer->localBounds();
  renderer->parts[0].size = {1, 8, 1};
  const Aabb after = renderer->localBounds();
  EXPECT_EQ(after.max.y, 4.0f);
  EXPECT_NE(after.max.y, before.max.y);
}

}  // namespace
}  // namespace tw
