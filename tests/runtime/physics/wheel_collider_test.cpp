#include <cmath>

#include "tests/runtime/physics/physics_fixture.h"

namespace tw::test {
namespace {

constexpr float kKmh = 1.0f / 3.6f;

// Keeps a car's forward speed near a target with a proportional motor command.
class CruiseControl : public Component {
 public:
  float targetSpeed = 0.0f;  // m/s
  float maxTorque = 1500.0f;
  std::vector<WheelCollider*> wheels;
  void onPhysicsStep() override {
    const float v = glm::dot(object().getComponent<Rigidbody>()->velocity(), transform().forward());
    const float torque = std::clamp((targetSpeed - v) * 2000.0f, -maxTorque, maxTorque);
    for (WheelCollider* w : wheels) w->motorTorque = torque;
  }
};

// Running statistics of a sampled value.
struct Spread {
  double sum = 0, sumSq = 0, lo = 1e30, hi = -1e30;
  int n = 0;
  void add(double v) {
    sum += v;
    sumSq += v * v;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    ++n;
  }
  double mean() const { return sum / n; }
  double variance() const { return sumSq / n - mean() * mean(); }
};

class WheelTest : public PhysicsFixture {
 protected:
  WheelTest() { world.types().add<CruiseControl>("CruiseControl"); }

  // A 1500 kg box car with four wheels; its wheels' tops sit at the body's underside.
  Object& car(Vec3 position, Vec3 euler = Vec3(0.0f)) {
    Object& o = body("Car", position, 1500.0f);
    o.transform().setEuler(euler);
    o.getComponent<Rigidbody>()->centerOfMass = {0, -0.3f, 0};
    o.addComponent<BoxCollider>().size = {1.8f, 0.6f, 4.2f};
    const Vec3 corners[] = {{-0.8f, -0.3f, 1.4f}, {0.8f, -0.3f, 1.4f}, {-0.8f, -0.3f, -1.4f}, {0.8f, -0.3f, -1.4f}};
    wheels.clear();
    for (const Vec3& c : corners) {
      Object& w = world.createObject("Wheel", &o);
      w.transform().setLocalPosition(c);
      auto& wc = w.addComponent<WheelCollider>();
      wc.spring = 60000;
      wc.damper = 6000;
      wc.targetPosition = 0.3f;
      wheels.push_back(&wc);
    }
    return o;
  }
  void motor(float torque) {
    for (WheelCollider* w : wheels) w->motorTorque = torque;
  }
  void brake(float torque) {
    for (WheelCollider* w : wheels) w->brakeTorque = torque;
  }
  float forwardSpeed(Object& c) {
    return glm::dot(c.getComponent<Rigidbody>()->velocity(), c.transform().forward());
  }

  std::vector<WheelCollider*> wheels;
};

TEST_F(WheelTest, ACarRestsStillThenAcceleratesAndBrakesToAStop) {
  Object& road = ground(400);
  Object& c = car({0, 0.9f, -150});

  // Stage: let it settle on its springs, then its height barely moves over five seconds.
  seconds(2);
  Spread height;
  for (int i = 0; i < 250; ++i) {
    steps(1);
    height.add(c.transform().position().y);
  }
  EXPECT_LT(height.variance(), 1e-8);
  EXPECT_NEAR(c.transform().position().z, -150.0f, 0.01f);
  EXPECT_NEAR(c.transform().position().x, 0.0f, 0.01f);
  for (WheelCollider* w : wheels) {
    WheelHit hit;
    ASSERT_TRUE(w->getGroundHit(hit));
    EXPECT_EQ(hit.collider, road.getComponent<BoxCollider>());
    EXPECT_NEAR(hit.force, 1500 * 9.81 / 4, 150.0);
  }

  // Stage: motor torque on all wheels pushes it forward; the wheels roll with the ground.
  motor(600);
  seconds(3);
  const float fast = forwardSpeed(c);
  EXPECT_GT(fast, 6.0f);
  EXPECT_NEAR(wheels[0]->rpm(), fast / 0.35f * 60 / (2 * math::kPi), 5.0f);

  // Stage: brakes bring it to a stop that holds.
  motor(0);
  brake(3000);
  seconds(3);
  EXPECT_NEAR(forwardSpeed(c), 0.0f, 0.01f);
  const float stoppedAt = c.transform().position().z;
  seconds(2);
  EXPECT_NEAR(c.transform().position().z, stoppedAt, 0.005f);
}

TEST_F(WheelTest, ReachesAndHolds150KmhOnALongFlatRoad) {
  ground(3000);
  Object& c = car({0, 0.9f, -1450});
  auto& cruise = c.addComponent<CruiseControl>();
  cruise.wheels = wheels;
  cruise.targetSpeed = 150 * kKmh;
  seconds(1);

  // Stage: accelerate to 150 km/h within 20 s.
  int waited = 0;
  while (forwardSpeed(c) < 149 * kKmh && waited++ < 1000) steps(1);
  ASSERT_LT(waited, 1000) << "top speed " << forwardSpeed(c) / kKmh << " km/h";

  // Stage: hold it for ten seconds: steady speed, straight line, level body.
  Spread speed, height;
  float worstUp = 1, worstHeading = 1;
  for (int i = 0; i < 500; ++i) {
    steps(1);
    speed.add(forwardSpeed(c) / kKmh);
    height.add(c.transform().position().y);
    worstUp = std::min(worstUp, c.transform().up().y);
    worstHeading = std::min(worstHeading, c.transform().forward().z);
  }
  EXPECT_NEAR(speed.lo, 150, 2);
  EXPECT_NEAR(speed.hi, 150, 2);
  EXPECT_LT(height.hi - height.lo, 0.01);
  EXPECT_GT(worstUp, 0.999f);
  EXPECT_GT(worstHeading, 0.9999f);
  EXPECT_NEAR(c.transform().position().x, 0.0f, 0.05f);
  RecordProperty("speed_min_kmh", std::to_string(speed.lo));
  RecordProperty("speed_max_kmh", std::to_string(speed.hi));
}

TEST_F(WheelTest, ClimbsASlopeAndParksOnItWithoutCreeping) {
  ground(400);
  // A 10 degree ramp rising toward +z (a negative turn about x raises the nose), starting at z = 0.
  const float rise = 10.0f * math::kDegToRad;
  staticBox("Ramp", {0, 20 * std::sin(rise) - 0.5f * std::cos(rise), 20 * std::cos(rise) + 0.5f * std::sin(rise)},
            {20, 1, 40}, {-10, 0, 0});
  Object& c = car({0, 0.9f, -20});
  auto& cruise = c.addComponent<CruiseControl>();
  cruise.wheels = wheels;
  cruise.targetSpeed = 8;
  cruise.maxTorque = 2500;

  // Stage: drive onto the ramp and up it.
  seconds(7);
  EXPECT_GT(c.transform().position().z, 15.0f);
  EXPECT_GT(c.transform().position().y, 0.9f + 2.5f);
  EXPECT_GT(forwardSpeed(c), 6.0f);

  // Stage: stop on the slope with the brakes and stay put, no creep and no jitter.
  cruise.setEnabled(false);
  motor(0);
  brake(2500);
  seconds(3);
  const Vec3 parked = c.transform().position();
  Spread along;
  for (int i = 0; i < 250; ++i) {
    steps(1);
    along.add(glm::length(c.transform().position() - parked));
  }
  EXPECT_LT(along.hi, 0.005);
  EXPECT_LT(along.variance(), 1e-7);

  // Stage: brakes off, it rolls back down.
  brake(0);
  seconds(2);
  EXPECT_LT(forwardSpeed(c), -1.0f);
}

TEST_F(WheelTest, DrivesOverACurbAndNamesWhatEachWheelStandsOn) {
  ground(400);
  Object& curb = staticBox("Curb", {0, 0.075f, 10}, {20, 0.15f, 30});  // a raised slab, 0.15 m up
  Object& c = car({0, 0.9f, -10});
  auto& cruise = c.addComponent<CruiseControl>();
  cruise.wheels = wheels;
  cruise.targetSpeed = 5;

  // Stage: roll up the step, front wheels first.
  seconds(4);
  EXPECT_GT(c.transform().position().z, 3.0f);
  EXPECT_GT(c.transform().up().y, 0.99f);
  EXPECT_NEAR(forwardSpeed(c), 5.0f, 0.5f);
  for (WheelCollider* w : wheels) {
    WheelHit hit;
    ASSERT_TRUE(w->getGroundHit(hit));
    EXPECT_EQ(hit.collider, curb.getComponent<BoxCollider>());
    EXPECT_NEAR(hit.point.y, 0.15f, 0.01f);
  }
  Vec3 pos;
  Quat rot;
  wheels[0]->getWorldPose(pos, rot);
  EXPECT_NEAR(pos.y, 0.15f + 0.35f, 0.03f);  // the wheel model stands on the slab
}

}  // namespace
}  // namespace tw::test
