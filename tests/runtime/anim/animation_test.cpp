/*
 * Plays clips on real scene objects and checks the pose after a counted number of frames. The
 * fixture loads a tank whose Animation component drives two child wings by path; its helpers step
 * the world, start the clip in either direction and compare both wings with the pose expected at a
 * clip time. The clip moves on and the transforms follow while frames run, so a test runs a frame
 * before it looks at a new pose. The last test takes its clip from a content file instead.
 */
#include "runtime/anim/animation.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "runtime/anim/animation_system.h"
#include "runtime/core/world.h"
#include "tests/runtime/core/result_matchers.h"

namespace tw::test {
namespace {

constexpr double kFrame = 0.125;  // exact in binary: clip times land on known values

// The tank's wings: over 2 s the left wing slides out 1 m and turns 90 degrees about z;
// the right wing grows from nothing to full size.
const char* kTakeClip = R"({"name":"Take 001","tracks":[
  {"path":"Wings/Left","position":[[0,[0,0,0]],[2,[-1,0,0]]],"euler":[[0,[0,0,0]],[2,[0,0,90]]]},
  {"path":"Wings/Right","scale":[[0,[0,0,0]],[2,[1,1,1]]]}]})";

// The raw pointers refer to things that belong to world, so they are good only while it lives and
// the tank is not destroyed.
class AnimationTest : public ::testing::Test {
 protected:
  AnimationTest() {
    registerAnimTypes(world.types());
    world.addSystem(std::make_unique<AnimationSystem>(world));
    const std::string scene = std::string(R"({"objects":[{"name":"Tank",
      "components":[{"type":"Animation","playAutomatically":false,"clip":"Take 001","clips":[)") + kTakeClip +
                              R"(]}],
      "children":[{"name":"Wings","children":[{"name":"Left"},{"name":"Right"}]}]}]})";
    // EXPECT rather than ASSERT, because a fatal assertion returns from the function and cannot be
    // used in a constructor.
    EXPECT_THAT(world.loadSceneFromJson("tank", Json::parse(scene)), Succeeded());
    tank = world.find("Tank");
    anim = tank->getComponent<Animation>();
    take = anim->state("Take 001");
    left = &world.findPath("/Tank/Wings/Left")->transform();
    right = &world.findPath("/Tank/Wings/Right")->transform();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.runFrame(kFrame);
  }
  // At t = 1, u is 0.5: left x is -0.5, its z angle 45 and the right scale 0.5. deltaAngle
  // compares the angles as directions, so 0 and 360 count as equal.
  void expectWingsAt(float t) {  // the pose the clip gives at time t
    const float u = t / 2.0f;
    EXPECT_NEAR(left->localPosition().x, -u, 1e-5f) << "at " << t;
    EXPECT_NEAR(math::deltaAngle(left->localEuler().z, 90.0f * u), 0.0f, 1e-3f) << "at " << t;
    EXPECT_NEAR(right->localScale().y, u, 1e-5f) << "at " << t;
  }
  // resume goes on from the time the clip has reached, whereas play would go back to the start for
  // its direction.
  void deploy() {
    take->setSpeed(1);
    anim->resume("Take 001");
  }
  void foldAsTheGameDoes() {
    take->setSpeed(-1);
    take->setTime(take->length());
    anim->play("Take 001");
  }

  World world;
  Object* tank = nullptr;
  Animation* anim = nullptr;
  AnimationState* take = nullptr;
  Transform* left = nullptr;
  Transform* right = nullptr;
};

TEST_F(AnimationTest, UnfoldHalfwayThenFoldBackTheWayTheGameDoes) {
  ASSERT_NE(take, nullptr);
  EXPECT_FLOAT_EQ(take->length(), 2.0f);
  deploy();
  frames(8);
  EXPECT_FLOAT_EQ(take->time(), 1.0f);
  expectWingsAt(1.0f);
  EXPECT_TRUE(anim->isPlaying());

  // Folding starts from the clip's end, so half-open wings first jump to fully open.
  foldAsTheGameDoes();
  frames(1);
  // One frame back from the 2 s end. Fifteen frames take off 1.875 s and leave 0.125, so the clip
  // still plays; the sixteenth reaches 0 and stops it.
  EXPECT_FLOAT_EQ(take->time(), 1.875f);
  expectWingsAt(1.875f);
  frames(14);
  EXPECT_TRUE(anim->isPlaying());
  frames(1);
  EXPECT_FLOAT_EQ(take->time(), 0.0f);
  EXPECT_FALSE(anim->isPlaying());
  expectWingsAt(0.0f);
  frames(4);  // holds the start pose once stopped
  expectWingsAt(0.0f);

  deploy();  // from the folded pose, all the way out, and it stays out
  // 20 frames make 2.5 s, longer than the clip, so the time must stop at 2.
  frames(20);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_FLOAT_EQ(take->time(), 2.0f);
  expectWingsAt(2.0f);
}

TEST_F(AnimationTest, ResumingBackwardsFoldsFromTheCurrentPose) {
  deploy();
  frames(8);
  take->setSpeed(-1);
  anim->resume("Take 001");
  frames(1);
  expectWingsAt(0.875f);
  frames(7);
  EXPECT_FALSE(anim->isPlaying());
  expectWingsAt(0.0f);
}

TEST_F(AnimationTest, PlayRestartsFromTheStartForItsDirection) {
  take->setTime(1.5f);
  anim->play("Take 001");
  frames(1);
  // The 1.5 set above is dropped: play starts at 0 and one frame adds 0.125. At speed -2 it starts
  // at 2 and one frame takes off 0.25.
  EXPECT_FLOAT_EQ(take->time(), 0.125f);
  take->setSpeed(-2);
  anim->play("Take 001");
  frames(1);
  EXPECT_FLOAT_EQ(take->time(), 1.75f);
  EXPECT_FALSE(anim->play("Missing"));
  EXPECT_TRUE(anim->isPlaying("Take 001"));  // an unknown clip leaves the current one alone
}

TEST_F(AnimationTest, TimeScaleZeroFreezesPlaybackButSetTimeStillPoses) {
  deploy();
  frames(4);
  world.setTimeScale(0.0);
  frames(10);
  EXPECT_FLOAT_EQ(take->time(), 0.5f);
  expectWingsAt(0.5f);
  EXPECT_TRUE(anim->isPlaying());
  take->setTime(1.5f);
  frames(1);
  expectWingsAt(1.5f);
  world.setTimeScale(0.5);
  frames(2);
  // Two frames at half speed add 2 x 0.125 x 0.5 = 0.125 s to 1.5.
  EXPECT_FLOAT_EQ(take->time(), 1.625f);
}

TEST_F(AnimationTest, CopiesAnimateTheirOwnChildren) {
  Object& copy = world.instantiate(*tank, Vec3(10, 0, 0), math::identity());
  Animation* copyAnim = copy.getComponent<Animation>();
  ASSERT_NE(copyAnim, nullptr);
  copyAnim->play("Take 001");
  frames(8);
  // Looked up below the copy, since both tanks have children of the same names.
  EXPECT_NEAR(copy.findChild("Wings")->findChild("Left")->transform().localPosition().x, -0.5f, 1e-5f);
  EXPECT_EQ(left->localPosition(), Vec3(0.0f));  // the original did not move
}

TEST(AnimationFiles, ClipsComeFromContentFilesAndPlayAutomatically) {
  const auto dir = std::filesystem::temp_directory_path() / ("tw_anim_test_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "anims");
  std::ofstream(dir / "anims" / "door.json")
      << R"({"clips":[{"name":"open","loop":true,"tracks":[{"path":"","position":[[0,[0,0,0]],[1,[0,2,0]]]}]}]})";
  {
    World world(WorldConfig{dir});
    registerAnimTypes(world.types());
    world.addSystem(std::make_unique<AnimationSystem>(world));
    ASSERT_THAT(world.loadSceneFromJson("s", Json::parse(R"({"objects":[
        {"name":"Door","components":[{"type":"Animation","source":"door","clip":"open"}]},
        {"name":"Ghost","components":[{"type":"Animation","source":"../secrets","clip":"x"}]}]})")), Succeeded());
    for (int i = 0; i < 10; ++i) world.runFrame(kFrame);  // 1.25 s of a looping 1 s clip
    // 1.25 s wraps to 0.25 in the 1 s loop, an eighth of a second short of nothing else: a quarter
    // of the way up to 2 gives 0.5.
    EXPECT_NEAR(world.find("Door")->transform().localPosition().y, 0.5f, 1e-5f);
    EXPECT_TRUE(world.find("Door")->getComponent<Animation>()->isPlaying());
    const auto log = world.log().drain();
    // The Ghost's source leads out of the anims folder; the scene still loads, and the refusal
    // shows up as a single log line.
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](auto& l) { return l.find("'../secrets'") != l.npos; }), 1);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tw::test
