// The cached shadow map of resting casters: when it must be drawn again, and when not.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/core/world.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/render/render_types.h"
#include "runtime/render/static_shadow_cache.h"

namespace tw {
namespace {

// A building and a car, both in the light's view, classified the way the renderer does it.
class StaticShadows : public ::testing::Test {
 protected:
  StaticShadows() {
    registerRenderTypes(world.types());
    building = &world.createObject("Building").addComponent<MeshRenderer>();
    car = &world.createObject("Car").addComponent<MeshRenderer>();
    car->transform().setPosition({5, 0, 0});
  }
  // One frame; returns whether the cached map was drawn again, and what it holds then.
  bool frame() {
    cache.beginFrame();
    resting.clear();
    moving = 0;
    for (MeshRenderer* r : {building, car}) {
      if (!r->enabled()) continue;
      if (cache.classify(*r, r->transform().localToWorld(), r->localBounds(), true) ==
          StaticShadowCache::Layer::Cached)
        resting.push_back(r);
      else
        ++moving;
    }
    if (!cache.needsRebuild()) return false;
    cache.rebuilt(resting);
    return true;
  }
  int rebuildsIn(int frames) {
    int n = 0;
    for (int i = 0; i < frames; ++i) n += frame() ? 1 : 0;
    return n;
  }

  World world;
  StaticShadowCache cache;
  MeshRenderer* building = nullptr;
  MeshRenderer* car = nullptr;
  std::vector<MeshRenderer*> resting;
  int moving = 0;
};

TEST_F(StaticShadows, RestingCastersAreDrawnOnceAndChangesRedrawThem) {
  const int settle = static_cast<int>(StaticShadowCache::kSettleFrames);
  // Until they settle both are moving; the (empty) map is drawn once, then again when they rest.
  EXPECT_EQ(rebuildsIn(settle + 1), 2);
  EXPECT_EQ(resting.size(), 2u);
  EXPECT_EQ(rebuildsIn(100), 0);

  // The car drives off: one redraw to take its old shadow out, then it is drawn as moving.
  int rebuilds = 0;
  for (int i = 0; i < 20; ++i) {
    car->transform().translate({0, 0, 1});
    rebuilds += frame() ? 1 : 0;
    EXPECT_EQ(moving, 1);
  }
  EXPECT_EQ(rebuilds, 1);
  // It stops: once it has rested long enough it joins the map.
  EXPECT_EQ(rebuildsIn(settle + 5), 1);
  EXPECT_EQ(moving, 0);

  // A changed shape counts as a change, and so does a cached caster that is switched off.
  building->body.size = {4, 30, 4};
  EXPECT_TRUE(frame());
  rebuildsIn(settle + 1);
  car->setEnabled(false);
  EXPECT_TRUE(frame());
  EXPECT_FALSE(frame());
}

TEST(StaticShadowView, HeldViewIsFittedAgainOnlyPastItsMargin) {
  StaticShadowCache cache;
  const Vec3 light = glm::normalize(Vec3(0.3f, -1.0f, 0.2f));
  EXPECT_TRUE(cache.needsRefit({0, 0, 0}, 40, light));
  cache.hold({0, 0, 0}, 40, light, Mat4(1.0f));
  const float margin = StaticShadowCache::kMargin * 40;
  struct Case {
    Vec3 centre;
    float radius;
    Vec3 light;
    bool refit;
  } cases[] = {
      {{0, 0, 0}, 40, light, false},
      {{margin * 0.9f, 0, 0}, 40, light, false},
      {{0, margin * 0.9f, 0}, 40, light, false},
      {{margin * 1.1f, 0, 0}, 40, light, true},
      {{0, 0, 0}, 30, light, true},                  // the quality or the scene's reach changed
      {{0, 0, 0}, 40, Vec3(0.0f, -1.0f, 0.0f), true},  // the sun moved
  };
  for (const Case& c : cases)
    EXPECT_EQ(cache.needsRefit(c.centre, c.radius, c.light), c.refit) << c.centre.x << "," << c.centre.y;
  cache.invalidate();
  EXPECT_TRUE(cache.needsRefit({0, 0, 0}, 40, light));
}

}  // namespace
}  // namespace tw
