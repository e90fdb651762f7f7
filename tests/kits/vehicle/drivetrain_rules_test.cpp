// The drivetrain and driving-aid rules on their own, without a world.
#include <gtest/gtest.h>

#include "kits/vehicle/automatic_gearbox.h"
#include "kits/vehicle/damage_model.h"
#include "kits/vehicle/driving_aids.h"
#include "kits/vehicle/engine_model.h"
#include "kits/vehicle/steering_limit.h"

namespace tw::vehicle {
namespace {

TEST(EngineModel, TorqueFollowsTheCurveHoldsIdleAndCutsAtTheLimiter) {
  EngineModel e;
  e.idleRpm = 800.0f;
  e.maxRpm = 6000.0f;
  e.torqueCurve = {{1000.0f, 200.0f}, {3000.0f, 300.0f}, {5000.0f, 250.0f}};
  struct Case {
    float rpm, torque;
  } cases[] = {
      {0.0f, 200.0f},     // held at idle, below the first point: flat
      {2000.0f, 250.0f},  // halfway along the first segment
      {4000.0f, 275.0f},
      {5500.0f, 250.0f},  // flat beyond the last point
      {6000.0f, 0.0f},    // limiter
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(e.torqueAt(c.rpm), c.torque) << c.rpm;
  EXPECT_FLOAT_EQ(e.rpmFromWheels(-100.0f, -10.0f), 1000.0f);  // reverse turns the engine forwards
  EXPECT_FLOAT_EQ(e.rpmFromWheels(0.0f, 10.0f), 800.0f);
  EXPECT_FLOAT_EQ(e.rpmFromWheels(5000.0f, 10.0f), 6000.0f);
}

TEST(EngineModel, ValidationNamesTheField) {
  struct Case {
    void (*spoil)(EngineModel&);
    const char* field;
  } cases[] = {
      {[](EngineModel& e) { e.idleRpm = 0.0f; }, "idleRpm"},
      {[](EngineModel& e) { e.maxRpm = e.idleRpm; }, "maxRpm"},
      {[](EngineModel& e) { e.torqueCurve.clear(); }, "torqueCurve"},
      {[](EngineModel& e) { e.torqueCurve[1].x = e.torqueCurve[0].x; }, "point 1"},
      {[](EngineModel& e) { e.torqueCurve[2].y = -1.0f; }, "point 2"},
  };
  EXPECT_EQ(EngineModel{}.validate(), "");
  for (const Case& c : cases) {
    EngineModel e;
    c.spoil(e);
    EXPECT_NE(e.validate().find(c.field), std::string::npos) << e.validate();
  }
}

// Drives the gearbox as a car would: wheel rpm from the speed, a few seconds per phase.
struct GearboxRun {
  GearboxSettings s;
  AutomaticGearbox box;
  float radius = 0.35f;
  std::vector<int> gears;  // distinct gears in the order they were used

  void step(float kmh, float throttle, float brake) {
    const float wheelRpm = kmh / 3.6f / radius * 60.0f / (2.0f * math::kPi);
    box.update(s, wheelRpm, kmh, throttle, brake, 0.02f);
    if (gears.empty() || gears.back() != box.gear()) gears.push_back(box.gear());
  }
};

TEST(AutomaticGearbox, ShiftsUpInOrderThroughAnAccelerationAndDownWithoutHunting) {
  GearboxRun run;
  // Accelerate 0 -> 200 km/h over 20 s: every gear once, in order.
  for (int i = 0; i <= 1000; ++i) run.step(0.2f * static_cast<float>(i), 1.0f, 0.0f);
  EXPECT_EQ(run.gears, (std::vector<int>{1, 2, 3, 4, 5}));
  // Slow to 30 km/h: down one gear at a time, never back up on the way.
  run.gears = {run.box.gear()};
  for (int i = 0; i <= 850; ++i) run.step(200.0f - 0.2f * static_cast<float>(i), 0.0f, 0.3f);
  for (std::size_t i = 1; i < run.gears.size(); ++i) EXPECT_EQ(run.gears[i], run.gears[i - 1] - 1);
  // Holding a steady speed leaves the gear alone.
  const int held = run.box.gear();
  for (int i = 0; i < 500; ++i) run.step(30.0f, 0.3f, 0.0f);
  EXPECT_EQ(run.box.gear(), held);
}

TEST(AutomaticGearbox, BrakeAtStandstillSelectsReverseAndSwapsThePedals) {
  GearboxRun run;
  // Braking while still rolling brakes; it does not select reverse.
  run.step(20.0f, 0.0f, 1.0f);
  EXPECT_EQ(run.box.gear(), 1);
  EXPECT_FLOAT_EQ(run.box.pedals(0.0f, 1.0f).brake, 1.0f);
  // At a standstill the same pedal selects reverse and now drives backwards.
  run.step(0.5f, 0.0f, 1.0f);
  ASSERT_TRUE(run.box.inReverse());
  EXPECT_LT(run.box.overallRatio(run.s), 0.0f);
  EXPECT_FLOAT_EQ(run.box.pedals(0.0f, 1.0f).drive, 1.0f);
  EXPECT_FLOAT_EQ(run.box.pedals(1.0f, 0.0f).brake, 1.0f);
  // Reversing at speed with the throttle brakes and stays in reverse until stopped.
  run.step(-15.0f, 1.0f, 0.0f);
  EXPECT_TRUE(run.box.inReverse());
  run.step(-1.0f, 1.0f, 0.0f);
  EXPECT_EQ(run.box.gear(), 1);
}

TEST(AutomaticGearbox, ValidationNamesTheField) {
  struct Case {
    void (*spoil)(GearboxSettings&);
    const char* field;
  } cases[] = {
      {[](GearboxSettings& s) { s.gearRatios.clear(); }, "gearRatios"},
      {[](GearboxSettings& s) { s.gearRatios = {2.0f, 2.5f}; }, "gearRatios must fall"},
      {[](GearboxSettings& s) { s.finalDrive = 0.0f; }, "finalDrive"},
      {[](GearboxSettings& s) { s.upShiftRpm = s.downShiftRpm; }, "upShiftRpm"},
  };
  EXPECT_EQ(GearboxSettings{}.validate(), "");
  for (const Case& c : cases) {
    GearboxSettings s;
    c.spoil(s);
    EXPECT_NE(s.validate().find(c.field), std::string::npos) << s.validate();
  }
}

TEST(DrivingAids, SlipRatioReadsLockAndSpinInEitherDirection) {
  struct Case {
    float wheel, ground, slip;
  } cases[] = {
      {10.0f, 10.0f, 0.0f},   {0.0f, 10.0f, -1.0f},  {15.0f, 10.0f, 0.5f},
      {0.0f, -10.0f, -1.0f},  {-15.0f, -10.0f, 0.5f},  // reversing: same meaning
      {3.0f, 0.0f, 3.0f},     {-3.0f, 0.0f, 3.0f},     // spinning at a standstill: floor, no division by 0
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(slipRatio(c.wheel, c.ground), c.slip) << c.wheel << " " << c.ground;
}

TEST(DrivingAids, AntiLockCapsAtGripAndLetsGoNearLockAboveItsMinimumSpeed) {
  const AntiLockSettings s;
  struct Case {
    float requested, slip, grip, kmh, expected;
  } cases[] = {
      {4000.0f, -0.02f, 10000.0f, 60.0f, 4000.0f},  // rolling, tyre holds more: untouched
      {8000.0f, -0.02f, 5000.0f, 60.0f, 4500.0f},   // capped at 90 % of grip
      {4000.0f, -0.5f, 10000.0f, 60.0f, 800.0f},    // near lock: let go to 20 %
      {8000.0f, -1.0f, 5000.0f, 3.0f, 8000.0f},     // below 5 km/h the car may stop locked
      {0.0f, -1.0f, 5000.0f, 60.0f, 0.0f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(antiLockBrakeTorque(s, c.requested, c.slip, c.grip, c.kmh), c.expected) << c.requested;
}

TEST(DrivingAids, TractionControlFadesTorqueOutAsSpinGrows) {
  const TractionSettings s;
  EXPECT_FLOAT_EQ(tractionTorqueShare(s, -0.3f), 1.0f);
  EXPECT_FLOAT_EQ(tractionTorqueShare(s, 0.15f), 1.0f);
  EXPECT_NEAR(tractionTorqueShare(s, 0.325f), 0.5f, 1e-5);
  EXPECT_FLOAT_EQ(tractionTorqueShare(s, 2.0f), 0.0f);
}

TEST(DamageModel, KnocksAboveTheThresholdAddUpAndCostPower) {
  const DamageSettings s;
  float d = damageFromImpact(s, 0.0f, 3.9f);
  EXPECT_FLOAT_EQ(d, 0.0f);
  d = damageFromImpact(s, d, -9.0f);  // the sign of the contact normal does not matter
  EXPECT_NEAR(d, 0.2f, 1e-6);
  EXPECT_NEAR(enginePowerShare(s, d), 1.0f - 0.2f * 0.6f, 1e-6);
  EXPECT_FLOAT_EQ(damageFromImpact(s, d, 500.0f), 1.0f);
  EXPECT_FLOAT_EQ(enginePowerShare(s, 1.0f), 0.4f);
}

TEST(SteeringLimit, FullLockWhenSlowNarrowingWithSpeed) {
  const SteeringSettings s;
  EXPECT_FLOAT_EQ(steerLimitDegrees(s, 0.0f), 35.0f);
  EXPECT_FLOAT_EQ(steerLimitDegrees(s, -60.0f), 21.5f);
  EXPECT_FLOAT_EQ(steerLimitDegrees(s, 300.0f), 8.0f);
}

}  // namespace
}  // namespace tw::vehicle
