// Pools of template copies: a parked copy comes back as a fresh copy would, delayed parks follow
// game time and are dropped when the copy is taken again, and objects from elsewhere are removed.
#include <gtest/gtest.h>

#include "runtime/core/object_pool.h"
#include "tests/runtime/core/result_matchers.h"
#include "tests/runtime/core/test_components.h"

namespace tw::test {
namespace {

constexpr double kFrame = 0.1;

class ObjectPoolTest : public ::testing::Test {
 protected:
  ObjectPoolTest() {
    registerTestTypes(world.types());
    const Result<Object*> registered = world.registerTemplate("shot", Json::parse(R"({"objects":[{"name":"Shot","children":[
      {"name":"Tip","position":[0,0,1],"components":[{"type":"Recorder","label":"tip"}]},
      {"name":"Trail","active":false}]}]})"), "shot.json");
    EXPECT_THAT(registered, Succeeded());
    original = registered ? *registered : nullptr;
    frames(1);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.runFrame(kFrame);
  }
  World world;
  Object* original = nullptr;
  ObjectPool& pool = ObjectPool::of(world);
};

TEST_F(ObjectPoolTest, ParkedCopyComesBackAsAFreshCopy) {
  Object& first = pool.take(*original, {1, 2, 3}, math::identity());
  // What a flight might leave behind: a moved child, a shown child, a changed field.
  first.child(0)->transform().setLocalPosition({5, 5, 5});
  first.child(1)->setActive(true);
  first.child(0)->getComponent<Recorder>()->label = "changed";
  pool.giveBack(first);
  frames(1);
  EXPECT_FALSE(first.activeSelf());

  Object& again = pool.take(*original, {7, 0, 0}, math::identity());
  EXPECT_EQ(&again, &first);
  EXPECT_TRUE(again.activeInHierarchy());
  EXPECT_EQ(again.transform().position(), Vec3(7, 0, 0));
  EXPECT_EQ(again.child(0)->transform().localPosition(), Vec3(0, 0, 1));
  EXPECT_FALSE(again.child(1)->activeSelf());
  EXPECT_EQ(again.child(0)->getComponent<Recorder>()->label, "tip");
  const ObjectPool::Counts c = pool.counts();
  EXPECT_EQ(c.created, 1u);
  EXPECT_EQ(c.reused, 1u);
}

TEST_F(ObjectPoolTest, DelayedParkFollowsGameTimeAndATakeCancelsIt) {
  Object& copy = pool.take(*original, {}, math::identity());
  pool.giveBack(copy, 0.35);
  frames(3);
  EXPECT_TRUE(copy.activeSelf()) << "0.3 s of 0.35";
  world.setTimeScale(0);
  frames(5);
  EXPECT_TRUE(copy.activeSelf()) << "frozen time does not count";
  world.setTimeScale(1);
  frames(1);
  EXPECT_FALSE(copy.activeSelf());

  // Given back early (an impact before its time ran out), taken again: the park that the earlier
  // flight asked for must not cut the new one short.
  Object& reused = pool.take(*original, {}, math::identity());
  pool.giveBack(reused, 0.5);
  pool.giveBack(reused);
  frames(1);
  ASSERT_FALSE(reused.activeSelf());
  Object& sameAgain = pool.take(*original, {}, math::identity());
  ASSERT_EQ(&sameAgain, &reused);
  frames(6);
  EXPECT_TRUE(sameAgain.activeSelf());
}

TEST_F(ObjectPoolTest, ObjectNotFromThePoolIsRemoved) {
  Object& loose = world.createObject("Loose");
  pool.giveBack(loose);
  frames(1);
  EXPECT_EQ(world.find("Loose"), nullptr);
}

}  // namespace
}  // namespace tw::test
