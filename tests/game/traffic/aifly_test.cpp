// Flying craft: a straight line at 7 m/s whatever the frame rate, back to the start on an "END"
// volume, in the same direction again; other volumes do nothing.
#include "game/traffic/aifly.h"
#include "runtime/anim/animation.h"
#include "tests/game/vehicle/tank_scene.h"

namespace tw::game::test {
namespace {

// A craft at (0, 40, 0) heading +x (yaw 90), with its clip; an "END" volume 20 m ahead and an
// untagged one 10 m ahead.
Json craftScene(float endAt = 20.0f) {
  const Json clip = {{"name", "Take 001"}, {"length", 1.0}, {"loop", true},
                     {"tracks", {{{"path", "Rotor"}, {"euler", {{0, {0, 0, 0}}, {1.0, {0, 180, 0}}}}}}}};
  const Json craft = {{"name", "Craft"},
                      {"position", {0, 40, 0}},
                      {"euler", {0, 90, 0}},
                      {"components",
                       {{{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
                        {{"type", "BoxCollider"}, {"size", {2, 1, 2}}},
                        {{"type", "Animation"}, {"clip", "Take 001"}, {"playAutomatically", false}, {"clips", {clip}}},
                        {{"type", "AIFLY"}}}},
                      {"children", {{{"name", "Rotor"}}}}};
  const auto volume = [](const char* name, const char* tag, float x) {
    return Json{{"name", name},
                {"tag", tag},
                {"position", {x, 40, 0}},
                {"components", {{{"type", "BoxCollider"}, {"size", {1, 10, 10}}, {"isTrigger", true}}}}};
  };
  return {craft, volume("Marker", "Untagged", 10.0f), volume("End", "END", endAt)};
}

class Flying : public TankScene {
 protected:
  Transform& craft() { return at("/Craft").transform(); }
};

TEST_F(Flying, FliesStraightAtSevenMetresASecondAtAnyFrameRate) {
  for (const double dt : {1.0 / 30.0, 1.0 / 60.0, 0.02}) {
    SCOPED_TRACE(dt);
    load(craftScene(1000.0f));
    frames(1, dt);  // start-up frame
    const Vec3 start = craft().position();
    const Quat heading = craft().rotation();
    seconds(2.0, dt);
    const Vec3 moved = craft().position() - start;
    EXPECT_NEAR(moved.x, 14.0f, 0.02f);
    EXPECT_NEAR(moved.y, 0.0f, 1e-4f);
    EXPECT_NEAR(moved.z, 0.0f, 1e-3f);
    EXPECT_GT(std::fabs(glm::dot(craft().rotation(), heading)), 0.99999f);
    // The clip plays at its own speed.
    EXPECT_TRUE(at("/Craft").getComponent<Animation>()->isPlaying("Take 001"));
  }
}

TEST_F(Flying, EnteringItsEndVolumeLoopsBackAndFliesTheSameLineAgain) {
  load(craftScene());
  frames(1);
  EXPECT_EQ(at("/Craft").getComponent<AIFLY>()->abc, Vec3(0.0f, 40.0f, 0.0f));

  // Past the untagged volume at 10 m: nothing happens.
  seconds(1.8);
  EXPECT_GT(craft().position().x, 12.0f);

  // The end volume's face is at 19.5 m, the craft's at 1 m ahead of its centre: it reaches it
  // after about 2.6 s and is put back at its start.
  float farthest = 0.0f;
  bool wentBack = false;
  for (int i = 0; i < 100; ++i) {
    const float before = craft().position().x;
    frames(1);
    farthest = std::max(farthest, craft().position().x);
    if (craft().position().x < before) wentBack = true;
  }
  EXPECT_TRUE(wentBack);
  EXPECT_LT(farthest, 19.5f + 0.5f);
  // Two seconds later it is on the same line, heading the same way.
  EXPECT_LT(craft().position().x, 19.5f);
  EXPECT_NEAR(craft().position().y, 40.0f, 1e-4f);
  EXPECT_NEAR(craft().position().z, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace tw::game::test
