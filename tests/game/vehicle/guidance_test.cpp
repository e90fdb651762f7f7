// The guidance arrow follows the stored level's colour through the table, stops when that colour
// is used up, and holds still when told; buttons scale to the smaller side; wheel models roll
// with their collider; the reset path draws point to point.
#include <cmath>

#include "game/vehicle/arrow.h"
#include "game/vehicle/bt_scale.h"
#include "game/vehicle/resetpoints.h"
#include "game/vehicle/wheel_alignment.h"
#include "runtime/physics/wheel_collider.h"
#include "runtime/render/debug_lines.h"
#include "runtime/ui/ui_rect.h"
#include "tests/game/vehicle/tank_scene.h"

namespace tw::game::test {
namespace {

struct Checkpoint {
  const char* tag;
  Vec3 at;
};
// One checkpoint of each colour, each in its own direction from the arrow at the origin.
const Checkpoint kCheckpoints[] = {{"CheckPoint", {10, 0, 0}},      {"RedCheckPoint", {-10, 0, 0}},
                                   {"GreenCheckPoint", {0, 0, 10}}, {"YellowCheckPoint", {0, 0, -10}},
                                   {"BlueCheckPoint", {7, 3, 7}},   {"PinkCheckPoint", {-7, -3, 7}}};

Json arrowScene() {
  Json objects = {{{"name", "Arrow"}, {"components", {{{"type", "Arrow"}}}}}};
  for (const Checkpoint& c : kCheckpoints)
    objects.push_back({{"name", c.tag}, {"tag", c.tag}, {"position", {c.at.x, c.at.y, c.at.z}}});
  return objects;
}

class Guidance : public TankScene {
 protected:
  Arrow& arrow() { return *at("/Arrow").getComponent<Arrow>(); }
  Vec3 arrowForward() { return at("/Arrow").transform().forward(); }
  static void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
  }
  Vec3 towards(const char* tag) { return glm::normalize(at(std::string("/") + tag).transform().position()); }
};

TEST_F(Guidance, ArrowPointsAtTheFirstMatchingColourOfTheLevelAndKeepsItsTargetAboveTheTable) {
  load(arrowScene());
  struct Case {
    int level;
    const char* tag;  // nullptr: no search, the previous target stays
  };
  const Case cases[] = {{0, "CheckPoint"},      {5, "CheckPoint"},    {6, "RedCheckPoint"},   {7, "RedCheckPoint"},
                        {12, "RedCheckPoint"},  {23, "GreenCheckPoint"}, {24, "RedCheckPoint"}, {29, "RedCheckPoint"},
                        {30, "RedCheckPoint"},  {11, "YellowCheckPoint"}, {14, "BlueCheckPoint"}, {16, "PinkCheckPoint"},
                        {-3, "CheckPoint"},     {31, nullptr},       {99, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // Start each case aimed at blue, so a level that searches nothing shows it kept that target.
    arrow().foo = &at("/BlueCheckPoint");
    at("/Arrow").transform().setRotation(math::identity());
    setPref("ParkingPlace", c.level);
    frames(1);
    const char* expected = c.tag ? c.tag : "BlueCheckPoint";
    ASSERT_TRUE(arrow().foo);
    EXPECT_EQ(arrow().foo->tag(), expected);
    expectNear(arrowForward(), towards(expected));
  }
}

TEST_F(Guidance, ArrowStopsTurningWhenItsColourIsUsedUpEvenWithTheSecondColourLeft) {
  load(arrowScene());
  // Level 24 counts red and yellow; the arrow follows red only.
  setPref("ParkingPlace", 24);
  frames(1);
  expectNear(arrowForward(), towards("RedCheckPoint"));

  // The red checkpoint is collected: no target, and the arrow holds its heading.
  world.destroy(at("/RedCheckPoint"));
  frames(2);
  EXPECT_FALSE(arrow().foo);
  expectNear(arrowForward(), Vec3(-1, 0, 0));
  EXPECT_TRUE(world.findWithTag("YellowCheckPoint"));
}

TEST_F(Guidance, ArrowWithLookatClearedStaysStill) {
  load(arrowScene());
  setPref("ParkingPlace", 3);
  arrow().lookat = false;
  frames(3);
  EXPECT_FALSE(arrow().foo);
  expectNear(arrowForward(), math::kForward);
}

TEST_F(Guidance, ButtonScaleFollowsTheSmallerFactorOfTheParentRectangle) {
  struct Case {
    Vec2 parent;
    float factor;
  };
  const Case cases[] = {{{2064, 600}, 1.0f}, {{1032, 1200}, 1.0f}, {{516, 600}, 0.5f}, {{1032, 600}, 1.0f},
                        {{2064, 1200}, 2.0f}, {{800, 600}, 800.0f / 1032.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.parent.x << " x " << c.parent.y);
    load({{{"name", "Panel"},
           {"components", {{{"type", "UiRect"}, {"size", {c.parent.x, c.parent.y}}}}},
           {"children",
            {{{"name", "Button"},
              {"components",
               {{{"type", "UiRect"}, {"size", {1, 1}}},
                {{"type", "BTScale"}, {"parentsize", "/Panel"}, {"realwidth", 180}, {"realheight", 90}}}}}}}}});
    frames(1);
    const Vec2 size = at("/Panel/Button").getComponent<UiRect>()->size;
    EXPECT_FLOAT_EQ(BTScale::factorFor(c.parent), c.factor);
    EXPECT_NEAR(size.x, 180.0f * c.factor, 1e-3f);
    EXPECT_NEAR(size.y, 90.0f * c.factor, 1e-3f);
  }
}

TEST_F(Guidance, WheelModelRollsSixDegreesASecondPerRpmAndTakesTheSteerAngle) {
  // A wheel spun up in the air keeps its rate; the model beside it follows.
  load({{{"name", "Body"},
         {"position", {0, 50, 0}},
         {"components", {{{"type", "Rigidbody"}, {"mass", 100}, {"useGravity", false}}}},
         {"children",
          {{{"name", "Wheel"},
            {"components", {{{"type", "WheelCollider"}, {"radius", 0.5}, {"suspensionDistance", 0.2}}}}},
           {{"name", "Model"},
            {"components", {{{"type", "WheelAlignment"}, {"correspondingCollider", "/Body/Wheel"}}}}}}}}});
  auto& wheel = *at("/Body/Wheel").getComponent<WheelCollider>();
  auto& model = *at("/Body/Model").getComponent<WheelAlignment>();
  wheel.motorTorque = 50.0f;
  frames(10);
  wheel.motorTorque = 0.0f;
  wheel.steerAngle = 20.0f;
  frames(1);
  const float rpm = wheel.rpm();
  ASSERT_GT(rpm, 1.0f);

  // Stage: one second of frames adds rpm x 6 degrees (360 at 60 rpm), wrapped to a turn.
  const float before = model.rotationValue;
  frames(50);
  EXPECT_NEAR(model.rotationValue, std::fmod(before + rpm * 6.0f, 360.0f), 0.05f);

  // The model's rotation is the collider's followed by (rolled angle, steer, 0), from the value
  // before this frame's roll.
  const float rolled = model.rotationValue;
  frames(1);
  const Quat expected = at("/Body/Wheel").transform().rotation() * math::fromEuler(Vec3(rolled, 20.0f, 0.0f));
  EXPECT_GT(std::fabs(glm::dot(at("/Body/Model").transform().rotation(), expected)), 0.9999f);
}

TEST_F(Guidance, ResetPathDrawsALinePerStepAndASphereFromTheSecondPointOn) {
  load({{{"name", "ResetPath"},
         {"components", {{{"type", "Resetpoints"}, {"rayColor", {1, 0, 0, 1}}}}},
         {"children",
          {{{"name", "P1"}, {"position", {0, 0, 0}}},
           {{"name", "P2"}, {"position", {10, 0, 0}}, {"children", {{{"name", "P3"}, {"position", {0, 0, 10}}}}}}}}}});
  auto& reset = *at("/ResetPath").getComponent<Resetpoints>();
  DebugLines lines;
  reset.drawGizmos(lines);
  ASSERT_EQ(reset.path.size(), 3u);
  EXPECT_EQ(reset.path[2]->name(), "P3");
  // Two path lines, each followed by a sphere of three 16-segment rings.
  ASSERT_EQ(lines.segments.size(), 2u * (1 + 48));
  expectNear(lines.segments[0].a, Vec3(0, 0, 0));
  expectNear(lines.segments[0].b, Vec3(10, 0, 0));
  expectNear(lines.segments[49].b, Vec3(10, 0, 10));
  EXPECT_EQ(lines.segments[0].color, Vec4(1, 0, 0, 1));
  for (std::size_t i = 1; i < 49; ++i) EXPECT_NEAR(glm::length(lines.segments[i].a - Vec3(10, 0, 0)), 0.1f, 1e-4f);
  // Drawing twice rebuilds the path rather than growing it.
  reset.drawGizmos(lines);
  EXPECT_EQ(reset.path.size(), 3u);
}

}  // namespace
}  // namespace tw::game::test
