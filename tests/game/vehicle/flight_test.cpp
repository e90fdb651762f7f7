// The flight mode of a tank: take-off, the altitude ceiling, auto-levelling, the flight speed
// ramp and retracting the wings in the air; and the kit handing the tank over at take-off.
#include <cmath>
#include <vector>

#include "game/vehicle/wing_rotation.h"
#include "kits/vehicle/car_controller.h"
#include "kits/vehicle/car_wheel.h"
#include "kits/vehicle/driving_panel.h"
#include "runtime/anim/animation.h"
#include "runtime/physics/wheel_collider.h"
#include "runtime/ui/ui_image.h"
#include "tests/game/vehicle/tank_scene.h"
#include "tests/runtime/core/result_matchers.h"

namespace tw::game::test {
namespace {

using Flight = TankScene;

TEST_F(Flight, TakesOffTheFrameAfterDeploymentOnceFastEnough) {
  struct Case {
    const char* name;
    int takeOffSpeed;
    float metresPerSecond;  // forward, held without gravity or drag
    bool mainPropellerBroken;
    bool liftsOff;
  } cases[] = {
      {"standing still, take-off speed 0", 0, 0.0f, false, true},
      {"exactly at the take-off speed", 36, 10.0f, false, true},  // 10 m/s is 36 km/h
      {"just below it", 37, 10.0f, false, false},
      {"main propeller broken", 0, 0.0f, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load(tankObjects({.takeOffSpeed = c.takeOffSpeed}));
    startFloating();
    body().setVelocity({0.0f, 0.0f, c.metresPerSecond});
    plane().IsMainFan = c.mainPropellerBroken;

    // Stage 1: with the wings in, no speed lifts off.
    frames(3);
    ASSERT_EQ(plane().speed, c.metresPerSecond * 3.6f);
    EXPECT_FALSE(CarPlane::IsFlyCar(world));

    // Stage 2: deploy; the very next frame decides.
    plane().PlaneTakeClick();
    EXPECT_FALSE(CarPlane::IsFlyCar(world));
    frames(1);
    EXPECT_EQ(CarPlane::IsFlyCar(world), c.liftsOff);
    EXPECT_TRUE(plane().IsFan);
    EXPECT_FALSE(plane().IsTriger);  // the climb-out has only begun
    EXPECT_EQ(at("/Stick").activeSelf(), c.liftsOff);
  }
}

TEST_F(Flight, TakeOffFreezesTheKitAndBrakesTheRearWheels) {
  ASSERT_THAT(world.loadSceneNow("Main"), Succeeded());
  frames(2);
  Object& tank = at("/Tanks/TankA");
  auto& car = *tank.getComponent<vehicle::CarController>();
  CarPlane& plane = *tank.getComponent<CarPlane>();
  plane.TakeOffSpeed = 0;
  plane.PlaneTakeClick();
  frames(1);
  ASSERT_TRUE(CarPlane::IsFlyCar(world));
  EXPECT_FALSE(tank.getComponent<Rigidbody>()->useGravity);
  EXPECT_TRUE(car.isFlying);
  EXPECT_TRUE(world.findComponent<vehicle::DrivingPanel>()->isflying);
  for (const Ref<vehicle::CarWheel>* w : {&car.RearLeftWheel, &car.RearRightWheel}) {
    EXPECT_EQ((*w)->wheelCollider->brakeTorque, plane.brakeTorque);
    EXPECT_EQ((*w)->wheelCollider->motorTorque, 0.0f);
  }
  // Frozen, the kit leaves the torques as they were set.
  frames(10);
  EXPECT_EQ(car.RearLeftWheel->wheelCollider->brakeTorque, plane.brakeTorque);
}

TEST_F(Flight, AltitudeIsCappedAt25InTheSameFrameOnTheGroundAndInTheAir) {
  for (const bool flying : {false, true}) {
    SCOPED_TRACE(flying ? "in the air" : "on the ground");
    load(tankObjects());
    startFloating();
    if (flying) takeOff();
    body().useGravity = !flying;
    at("/Tank").transform().setPosition({3.0f, 40.0f, -7.0f});
    frames(1);
    const Vec3 p = at("/Tank").transform().position();
    EXPECT_EQ(p.y, CarPlane::kAltitudeCeiling);
    EXPECT_FLOAT_EQ(p.x, 3.0f);
    if (!flying) {
      EXPECT_FLOAT_EQ(p.z, -7.0f);  // in flight it has moved on along its heading
    }
    // Below the ceiling nothing is touched.
    at("/Tank").transform().setPosition({3.0f, 24.0f, -7.0f});
    frames(1);
    EXPECT_NEAR(at("/Tank").transform().position().y, 24.0f, 0.01f);
  }
}

// Angle from `from` to `to` the short way round, degrees.
float angleGap(float from, float to) { return std::abs(std::remainder(to - from, 360.0f)); }

// The stick steers per frame: sideways yaws toward that side and rolls into the turn (half a
// degree each at a knob travel of 1), forward and back pitch a third of a degree. A sign swapped
// on either sideways axis flies the tank mirrored.
TEST_F(Flight, TheStickTurnsAndRollsTowardItsSideAndPitchesWithItsTravel) {
  struct Deflection {
    Vec2 knob;
    Vec3 euler;  // after one frame from level, heading 0
    float sideways;  // the sign of the nose's x after it
  } cases[] = {
      {{1.0f, 0.0f}, {0.0f, 0.5f, -0.5f}, 1.0f},
      {{-1.0f, 0.0f}, {0.0f, -0.5f, 0.5f}, -1.0f},
      {{0.0f, 1.0f}, {-1.0f / 3.0f, 0.0f, 0.0f}, 0.0f},
      {{0.0f, -1.0f}, {1.0f / 3.0f, 0.0f, 0.0f}, 0.0f},
  };
  load(tankObjects());
  startFloating();
  takeOff();
  Transform& t = at("/Tank").transform();
  for (const Deflection& c : cases) {
    SCOPED_TRACE(testing::Message() << "knob " << c.knob.x << ", " << c.knob.y);
    at("/Stick/Knob").transform().setLocalPosition({c.knob.x, c.knob.y, 0.0f});
    t.setRotation(math::identity());
    frames(1);
    const Vec3 e = t.euler();
    EXPECT_NEAR(std::remainder(e.x, 360.0f), c.euler.x, 1e-3f);
    EXPECT_NEAR(std::remainder(e.y, 360.0f), c.euler.y, 1e-3f);
    EXPECT_NEAR(std::remainder(e.z, 360.0f), c.euler.z, 1e-3f);
    const float noseX = t.forward().x;
    EXPECT_EQ((noseX > 1e-4f) - (noseX < -1e-4f), static_cast<int>(c.sideways)) << noseX;
  }
}

TEST_F(Flight, LevelsOutOnlyWithTheStickCentredAfterTheClimbOut) {
  struct Attitude {
    Vec3 euler;
    Vec3 level;  // where pitch and roll drift to
  } attitudes[] = {{{20, 30, 340}, {0, 30, 360}}, {{340, 200, 25}, {360, 200, 0}}};
  load(tankObjects());
  startFloating();
  takeOff();
  Transform& t = at("/Tank").transform();

  // Stage 1: during the climb-out the stick centred changes nothing.
  t.setEuler(attitudes[0].euler);
  seconds(1.0);
  ASSERT_FALSE(plane().IsTriger);
  EXPECT_NEAR(angleGap(t.euler().x, 20.0f), 0.0f, 1e-3f);
  EXPECT_NEAR(angleGap(t.euler().z, 340.0f), 0.0f, 1e-3f);

  // Stage 2: after the climb-out, pitch and roll drift back toward level; the heading stays.
  seconds(2.2);
  ASSERT_TRUE(plane().IsTriger);
  for (const Attitude& a : attitudes) {
    t.setEuler(a.euler);
    seconds(1.0);
    const Vec3 e = t.euler();
    EXPECT_LT(angleGap(e.x, a.level.x), 0.7f * angleGap(a.euler.x, a.level.x)) << e.x;
    EXPECT_LT(angleGap(e.z, a.level.z), 0.7f * angleGap(a.euler.z, a.level.z)) << e.z;
    EXPECT_NEAR(angleGap(e.y, a.level.y), 0.0f, 1.5f) << e.y;
  }

  // Stage 3: the smallest deflection of the knob, either way, stops the levelling.
  for (const Vec2 knob : {Vec2(0.001f, 0.0f), Vec2(0.0f, -0.001f)}) {
    at("/Stick/Knob").transform().setLocalPosition({knob.x, knob.y, 0.0f});
    t.setEuler(attitudes[0].euler);
    seconds(1.0);
    EXPECT_NEAR(angleGap(t.euler().x, 20.0f), 0.0f, 0.1f);
    EXPECT_NEAR(angleGap(t.euler().z, 340.0f), 0.0f, 0.1f);
  }
}

TEST_F(Flight, FlightSpeedStepsPerFrameAndTheTankMovesBySpeedTimesFrameTime) {
  struct Case {
    const char* name;
    Json tuning;
    std::vector<float> speeds;  // after each flight frame
  } cases[] = {
      {"defaults", Json::object(), {5, 5, 5, 5}},
      {"accelerating",
       {{"MoveSkySpeed", 5}, {"MoveSkySpeedMax", 12}, {"IsSpeedPlane", true}},
       {5.8f, 6.6f, 7.4f, 8.2f, 9.0f, 9.8f, 10.6f, 11.4f, 12.2f, 12.2f, 12.2f}},
      {"decelerating",
       {{"MoveSkySpeed", 8}, {"MoveSkySpeedMin", 5}, {"MoveSkySpeedMax", 12}},
       {7.2f, 6.4f, 5.6f, 4.8f, 4.8f}},
  };
  for (const Case& c : cases)
    for (const double dt : {1.0 / 30, 1.0 / 120}) {
      SCOPED_TRACE(testing::Message() << c.name << " at " << 1.0 / dt << " fps");
      load(tankObjects({.plane = c.tuning}));
      startFloating();
      takeOff();
      Transform& t = at("/Tank").transform();
      for (const float expected : c.speeds) {
        const float z = t.position().z;
        frames(1, dt);
        EXPECT_NEAR(plane().MoveSkySpeed, expected, 1e-4f);
        EXPECT_NEAR(t.position().z - z, plane().MoveSkySpeed * dt, 1e-4f);
      }
    }
}

TEST_F(Flight, RetractingInTheAirFoldsTheWingsAndTheTankFalls) {
  load(tankObjects());
  startFloating();

  // Stage 1: deploy: green indicator, burner on, propellers spinning, the wings unfolding.
  plane().PlaneTakeClick();
  auto& icon = *at("/Icon").getComponent<UiRawImage>();
  AnimationState& clip = *at("/Tank").getComponent<Animation>()->state(CarPlane::kWingClip);
  EXPECT_EQ(icon.texture.name, "planegreen");
  EXPECT_TRUE(at("/Tank/Burner").activeSelf());
  EXPECT_TRUE(wingrotation::wingstart(world));
  EXPECT_EQ(clip.speed(), 1.0f);
  EXPECT_TRUE(clip.isPlaying());

  // Stage 2: lift off and climb out for a second.
  frames(1);
  ASSERT_TRUE(CarPlane::IsFlyCar(world));
  body().setVelocity(Vec3(0.0f));
  seconds(1.0);
  const float height = at("/Tank").transform().position().y;

  // Stage 3: retract: back to the ground state at once, the wings folding from their end.
  plane().PlaneTakeClick();
  EXPECT_FALSE(CarPlane::IsFlyCar(world));
  EXPECT_FALSE(plane().IsFan);
  EXPECT_FALSE(plane().DestroyFan);
  EXPECT_FALSE(wingrotation::wingstart(world));
  EXPECT_EQ(icon.texture.name, "planered");
  EXPECT_FALSE(at("/Stick").activeSelf());
  EXPECT_FALSE(at("/Tank/Burner").activeSelf());
  EXPECT_TRUE(body().useGravity);
  EXPECT_FALSE(body().isKinematic);
  EXPECT_EQ(clip.speed(), -1.0f);
  EXPECT_EQ(clip.time(), clip.length());
  EXPECT_TRUE(clip.isPlaying());

  // Stage 4: it falls freely; the cancelled climb-out never ends in flight.
  seconds(1.0);
  EXPECT_NEAR(height - at("/Tank").transform().position().y, 0.5f * 9.81f, 0.3f);
  seconds(2.5);
  EXPECT_FALSE(plane().IsTriger);
  EXPECT_FALSE(plane().DestroyFan);
  EXPECT_FALSE(body().isKinematic);
}

}  // namespace
}  // namespace tw::game::test
