/*
 * Checks how an animation clip written as JSON becomes tracks of timed keys. The first tests call
 * parseAnimationClip directly and look at sampled values, the default length and the JSON written
 * back. The last one puts broken clips inside an Animation component of a scene and loads that
 * through a World, so it covers the path by which an error in a clip reaches the caller of the
 * scene load.
 */
#include "runtime/anim/animation_clip.h"

#include <gtest/gtest.h>

#include "runtime/anim/animation.h"
#include "runtime/anim/animation_system.h"
#include "runtime/core/world.h"

namespace tw::test {
namespace {

TEST(AnimationClip, InterpolatesBetweenKeysAndHoldsBeyondThem) {
  const ClipResult r = parseAnimationClip(Json::parse(R"({"name":"c","length":4,"tracks":[{"path":"A",
      "position":[[1,[0,0,0]],[2,[2,0,0]],[3,[2,4,0]]],
      "rotation":[[0,[0,0,0,1]],[2,[0,1,0,0]]]}]})"));
  ASSERT_TRUE(r.ok()) << r.error;
  const AnimationTrack& t = r.clip->tracks[0];
  EXPECT_FLOAT_EQ(r.clip->length, 4.0f);
  // The position keys run from 1 s to 3 s, so 0 and 9 fall outside and take the nearest key's
  // value. 2.5 is halfway from (2,0,0) to (2,4,0), which gives (2,2,0).
  EXPECT_EQ(t.positionAt(0.0f), Vec3(0, 0, 0));
  EXPECT_EQ(t.positionAt(1.5f), Vec3(1, 0, 0));
  EXPECT_EQ(t.positionAt(2.5f), Vec3(2, 2, 0));
  EXPECT_EQ(t.positionAt(9.0f), Vec3(2, 4, 0));
  EXPECT_NEAR(math::toEuler(t.rotationAt(1.0f)).y, 90.0f, 1e-3f);  // halfway round 180 about y
}

TEST(AnimationClip, LengthDefaultsToTheLastKeyAndRoundTripsThroughJson) {
  const ClipResult r = parseAnimationClip(Json::parse(
      R"({"name":"c","speed":-1,"loop":true,"tracks":[{"path":"A","scale":[[0,[1,1,1]],[1.5,[2,2,2]]]}]})"));
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_FLOAT_EQ(r.clip->length, 1.5f);
  const ClipResult again = parseAnimationClip(animationClipToJson(*r.clip));
  ASSERT_TRUE(again.ok()) << again.error;
  // Compares the written forms, so a value that the writer emits but the parser drops or changes
  // makes them differ.
  EXPECT_EQ(animationClipToJson(*again.clip), animationClipToJson(*r.clip));
}

TEST(AnimationClip, BadClipsAreReportedThroughTheSceneFieldWithTheirPlace) {
  struct Case {
    const char* clip;
    const char* expected;
  } cases[] = {
      {R"({"tracks":[]})", "expects a \"name\""},
      {R"({"name":"c"})", "expects a \"tracks\" array"},
      {R"({"name":"c","tracks":[{"path":"A","position":[[1,[0,0,0]],[0.5,[1,0,0]]]}]})",
       "track 0 'A' position key 1: times must not decrease"},
      {R"({"name":"c","tracks":[{"path":"A","position":[[-1,[0,0,0]]]}]})", "time must be"},
      {R"({"name":"c","tracks":[{"path":"A","scale":[[0,[1,1]]]}]})", "scale key 0: bad value"},
      {R"({"name":"c","tracks":[{"path":"A","rotation":[[0,[0,0,0,0]]]}]})", "rotation key 0: bad value"},
      {R"({"name":"c","tracks":[{"path":"A","euler":[[0,[0,0,0]]],"rotation":[[0,[0,0,0,1]]]}]})", "not both"},
      {R"({"name":"c","tracks":[{"path":"A","postion":[[0,[0,0,0]]]}]})", "unknown key 'postion'"},
      {R"({"name":"c","length":1,"tracks":[{"path":"A","position":[[2,[0,0,0]]]}]})", "ends before its last key"},
      {R"({"name":"c","speed":"fast","tracks":[]})", "\"speed\" expects a number"},
  };
  World world;
  // The scene names its component by a type string, so Animation has to be registered before the
  // first load.
  registerAnimTypes(world.types());
  for (const Case& c : cases) {
    const std::string scene =
        std::string(R"({"objects":[{"name":"T","components":[{"type":"Animation","clips":[)") + c.clip + "]}]}]}";
    const Result<void> loaded = world.loadSceneFromJson("bad.json", Json::parse(scene));
    ASSERT_FALSE(loaded.ok());
    const std::string& err = loaded.failure().detail;
    EXPECT_NE(err.find("field 'clips'"), std::string::npos) << err;
    EXPECT_NE(err.find(c.expected), std::string::npos) << c.clip << "\n" << err;
  }
}

}  // namespace
}  // namespace tw::test
