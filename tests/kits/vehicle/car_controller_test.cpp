// The kit car on flat ground: acceleration, braking, turning, drive types, top speed, damage and
// the flying freeze.
#include <algorithm>
#include <cstdio>

#include "tests/kits/vehicle/car_fixture.h"
#include "tests/runtime/core/result_matchers.h"

namespace tw::vehicle::test {
namespace {

using CarDriving = CarFixture;

TEST_F(CarDriving, TemplateCopyDrivesItsOwnWheels) {
  ground();
  CarController& car = spawnCar();
  for (const Ref<CarWheel>* w : {&car.FrontLeftWheel, &car.FrontRightWheel, &car.RearLeftWheel, &car.RearRightWheel}) {
    ASSERT_TRUE(*w);
    EXPECT_TRUE((*w)->object().isDescendantOf(car.object()));
    EXPECT_EQ((*w)->car.get(), &car);
    EXPECT_TRUE((*w)->wheelCollider->isGrounded());
  }
  // Settled, level, at rest.
  EXPECT_LT(glm::length(body(car).velocity()), 0.05f);
  EXPECT_NEAR(car.transform().up().y, 1.0f, 1e-3f);
}

TEST_F(CarDriving, AcceleratesShiftsUpAndBrakesToAStopInAStraightLine) {
  ground();
  CarController& car = spawnCar();
  // Stage 1: full throttle from rest; 0 -> 60 km/h within a band.
  const double t60 = accelerateTo(car, 60.0f);
  std::printf("0-60 km/h: %.2f s\n", t60);
  EXPECT_GT(t60, 2.5);
  EXPECT_LT(t60, 5.0);
  // Stage 2: on to 100 km/h; the gearbox has shifted up on the way.
  const double t100 = t60 + accelerateTo(car, 100.0f);
  std::printf("0-100 km/h: %.2f s, gear %d\n", t100, car.gear());
  EXPECT_GE(car.gear(), 3);

  // Stage 3: full brake with anti-lock from 100 km/h: stops within a distance band, straight.
  const Vec3 start = car.transform().position();
  const double stopTime = brakeToStop(car);
  ASSERT_GT(stopTime, 0.0);
  const float distance = glm::length(car.transform().position() - start);
  std::printf("100-0 km/h: %.1f m in %.2f s (ABS, 4000 N m a wheel)\n", distance, stopTime);
  EXPECT_GT(distance, 35.0f);
  EXPECT_LT(distance, 60.0f);
  EXPECT_LT(std::abs(car.transform().position().x - start.x), 0.5f);
}

TEST_F(CarDriving, AntiLockKeepsEveryWheelTurningWhileMoving) {
  struct Case {
    bool abs;
    bool expectLockedWheel;
  } cases[] = {{false, true}, {true, false}};
  for (const Case& c : cases) {
    ground();
    CarController& car = spawnCar();
    car.brakeTorque = 8000.0f;  // strong enough to lock the wheels without help
    car.ABS = c.abs;
    ASSERT_GT(accelerateTo(car, 70.0f), 0.0);
    bool locked = false;
    const double stopTime = brakeToStop(car, [&] {
      if (std::abs(car.speedKmh()) > 5.0f)
        for (WheelCollider* w : colliders(car)) locked = locked || w->rpm() == 0.0f;
    });
    EXPECT_GT(stopTime, 0.0) << "ABS " << c.abs;
    std::printf("70-0 km/h at 8000 N m, ABS %s: %.2f s\n", c.abs ? "on" : "off", stopTime);
    EXPECT_EQ(locked, c.expectLockedWheel) << "ABS " << c.abs;
    world.destroy(car.object());
    world.destroy(*world.find("Ground"));
    steps(1);
  }
}

TEST_F(CarDriving, FullLockAtWalkingPaceDrivesACircle) {
  ground();
  CarController& car = spawnCar();
  // Stage 1: roll at about 15 km/h, then hold full right lock at a light throttle.
  ASSERT_GT(accelerateTo(car, 15.0f), 0.0);
  car.input() = {0.15f, 0.0f, 1.0f, false};
  seconds(3.0);
  // Stage 2: one more lap's worth of positions: the circle's width and its turning sense.
  float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
  for (int i = 0; i < 600; ++i) {
    steps(1);
    const Vec3 p = car.transform().position();
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
  }
  const float radius = 0.25f * ((maxX - minX) + (maxZ - minZ));
  std::printf("circle at %.1f km/h, full lock: radius %.1f m\n", car.speedKmh(), radius);
  EXPECT_GT(radius, 4.0f);
  EXPECT_LT(radius, 7.0f);
  EXPECT_GT(body(car).angularVelocity().y, 0.0f);  // +y turns right
}

TEST_F(CarDriving, DriveTypeChoosesTheWheelsThatGetTorque) {
  struct Case {
    DriveType type;
    bool front, rear;
  } cases[] = {{DriveType::All, true, true}, {DriveType::Front, true, false}, {DriveType::Rear, false, true}};
  ground();
  CarController& car = spawnCar();
  car.TCS = false;  // a launch spins the wheels, and traction control would cut them to 0
  car.input() = {1.0f, 0.0f, 0.0f, false};
  for (const Case& c : cases) {
    car.driveType = c.type;
    steps(2);
    const auto w = colliders(car);
    for (int i = 0; i < 4; ++i) {
      const bool expected = i < 2 ? c.front : c.rear;
      EXPECT_EQ(w[i]->motorTorque > 0.0f, expected) << "drive type " << static_cast<int>(c.type) << " wheel " << i;
    }
  }
}

TEST_F(CarDriving, TopSpeedCapsTheCar) {
  ground();
  CarController& car = spawnCar();
  car.maxspeed = 60.0f;
  car.input() = {1.0f, 0.0f, 0.0f, false};
  float fastest = 0.0f;
  for (int i = 0; i < 1000; ++i) {
    steps(1);
    fastest = std::max(fastest, car.speedKmh());
  }
  EXPECT_LT(fastest, 61.0f);
  EXPECT_GT(car.speedKmh(), 57.0f);  // it holds the cap rather than falling back
}

TEST_F(CarDriving, KnocksWearTheEngineAndARepairRestoresIt) {
  ground();
  Object& wall = world.createObject("Wall");
  wall.transform().setPosition({0, 1.5f, 30});
  wall.addComponent<BoxCollider>().size = {20, 3, 1};
  CarController& car = spawnCar();
  // Stage 1: into the wall at speed: the body's collision wears the car.
  ASSERT_GT(accelerateTo(car, 40.0f), 0.0);
  seconds(2.0);
  EXPECT_GT(car.damage, 0.1f);
  const float worn = car.engineTorqueShare();
  EXPECT_LT(worn, 1.0f);

  // Stage 2: reversing away from the wall, the engine gives less than a new one would.
  car.input() = {1.0f, 0.0f, 0.0f, false};
  steps(3);
  const float wornTorque = collider(car.RearLeftWheel).motorTorque;
  // Stage 3: a repair request restores full power on the next frame and clears itself.
  car.repairNow = true;
  steps(1);
  EXPECT_FALSE(car.repairNow);
  EXPECT_EQ(car.damage, 0.0f);
  EXPECT_FLOAT_EQ(car.engineTorqueShare(), 1.0f);
  steps(1);
  EXPECT_GT(collider(car.RearLeftWheel).motorTorque, wornTorque * 1.05f);
}

// A bullet is fast but weighs next to nothing: the knock it gives is no wear. The same shot,
// untagged, shows the contact is real and counted.
TEST_F(CarDriving, ProjectilesLeaveNoWearHoweverFastTheyHit) {
  const struct {
    const char* tag;
    bool wears;
  } shots[] = {{"Bullet", false}, {"Missile_Tag", false}, {"Untagged", true}};
  ground();
  // One car per shot, side by side, each with a 1 kg shot at 100 m/s coming at its nose.
  std::vector<CarController*> cars;
  for (std::size_t i = 0; i < std::size(shots); ++i) {
    const float x = 12.0f * static_cast<float>(i);
    CarController& car = spawnCar({x, 0.6f, 0}, /*settle=*/false);
    car.damageSettings.unharmedByTags = {"Bullet", "Missile_Tag"};
    cars.push_back(&car);
  }
  seconds(1.0);
  for (std::size_t i = 0; i < std::size(shots); ++i) {
    Object& shot = world.createObject(std::string("Shot") + shots[i].tag);
    shot.setTag(shots[i].tag);
    shot.transform().setPosition({cars[i]->transform().position().x, 0.8f, 6});
    shot.addComponent<SphereCollider>().radius = 0.12f;
    Rigidbody& body = shot.addComponent<Rigidbody>();
    body.useGravity = false;
    body.continuousCollision = true;
    body.setVelocity({0, 0, -100});
  }
  seconds(0.5);
  for (std::size_t i = 0; i < std::size(shots); ++i)
    EXPECT_EQ(cars[i]->damage > 0.0f, shots[i].wears) << shots[i].tag << ": " << cars[i]->damage;
}

// A twin with its controller switched off: what "no force of the kit's own" looks like.
TEST_F(CarDriving, FlyingFreezesTheKitAndClearingResumesDriving) {
  ground();
  CarController& car = spawnCar({0, 0.6f, 0}, false);
  CarController& twin = spawnCar({10, 0.6f, 0});
  twin.input() = car.input() = {1.0f, 0.0f, 0.3f, false};
  seconds(4.0);

  // Stage 1: set isFlying mid-drive; the game zeroes the rear motors and puts on their brakes.
  car.isFlying = true;
  collider(car.RearLeftWheel).motorTorque = collider(car.RearRightWheel).motorTorque = 0.0f;
  collider(car.RearLeftWheel).brakeTorque = collider(car.RearRightWheel).brakeTorque = 1500.0f;
  std::array<float, 4> motor{}, brake{}, steer{};
  const auto w = colliders(car);
  for (int i = 0; i < 4; ++i) motor[i] = w[i]->motorTorque, brake[i] = w[i]->brakeTorque, steer[i] = w[i]->steerAngle;
  const int gear = car.gear();
  const uint32_t modelVersion = car.FrontLeftWheel->wheelModel->transform().version();
  const float rearGrip = collider(car.RearLeftWheel).sidewaysFriction.stiffness;

  // The twin gets the same torques with its controller off, at the same place and speed.
  twin.setEnabled(false);
  twin.object().transform().setPositionAndRotation(car.transform().position() + Vec3(10, 0, 0), car.transform().rotation());
  body(twin).setVelocity(body(car).velocity());
  body(twin).setAngularVelocity(body(car).angularVelocity());
  const auto tw = colliders(twin);
  for (int i = 0; i < 4; ++i) tw[i]->motorTorque = motor[i], tw[i]->brakeTorque = brake[i], tw[i]->steerAngle = steer[i];

  // Stage 2: new input, a damage knock and a repair request are all ignored while frozen.
  car.input() = {0.0f, 1.0f, -1.0f, true};
  car.repairNow = true;
  car.damage = 0.3f;
  seconds(1.0);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(w[i]->motorTorque, motor[i]) << i;
    EXPECT_EQ(w[i]->brakeTorque, brake[i]) << i;
    EXPECT_EQ(w[i]->steerAngle, steer[i]) << i;
  }
  EXPECT_EQ(car.gear(), gear);
  EXPECT_TRUE(car.repairNow);
  EXPECT_EQ(car.FrontLeftWheel->wheelModel->transform().version(), modelVersion);
  EXPECT_EQ(collider(car.RearLeftWheel).sidewaysFriction.stiffness, rearGrip);
  // The body moves like the twin's: nothing of the kit pushes it.
  EXPECT_LT(glm::length(body(car).velocity() - body(twin).velocity()), 0.05f);

  // Stage 3: cleared, the car reads its input again: it brakes to a stop, repaired.
  car.isFlying = false;
  EXPECT_GT(brakeToStop(car, [&] {
    if (car.speedKmh() > 5.0f) {
      EXPECT_GT(w[0]->brakeTorque, 0.0f);
    }
    EXPECT_EQ(w[0]->steerAngle, 0.0f);
  }), 0.0);
  EXPECT_FALSE(car.repairNow);
  EXPECT_EQ(car.damage, 0.0f);
}

}  // namespace
}  // namespace tw::vehicle::test

namespace tw::vehicle::test {
namespace {

TEST_F(CarDriving, BadSettingsAreReportedByNameAndTheCarStandsStill) {
  struct Case {
    void (*spoil)(CarController&);
    const char* message;
  } cases[] = {
      {[](CarController& c) { c.gearbox.gearRatios.clear(); }, "gearRatios needs at least one gear"},
      {[](CarController& c) { c.engine.torqueCurve = {{3000, 200}, {1000, 100}}; }, "torqueCurve rpm must rise"},
      {[](CarController& c) { c.driveType = static_cast<DriveType>(5); }, "driveType must be"},
      {[](CarController& c) { c.RearLeftWheel = nullptr; }, "RearLeftWheel is not set"},
      {[](CarController& c) { c.maxspeed = -1.0f; }, "maxspeed must be above 0"},
  };
  ground();
  for (const Case& c : cases) {
    CarController& car = spawnCar();
    world.log().drain();
    car.input() = {1.0f, 0.0f, 0.0f, false};
    steps(5);
    c.spoil(car);
    seconds(2.0);
    const std::vector<std::string> lines = world.log().drain();
    ASSERT_EQ(lines.size(), 1u) << c.message;  // once, not every step
    EXPECT_NE(lines[0].find(c.message), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(car.object().path()), std::string::npos) << lines[0];
    EXPECT_LT(std::abs(car.speedKmh()), 2.0f) << c.message;  // rolled out, no drive left
    world.destroy(car.object());
    steps(1);
  }
}

TEST_F(CarDriving, TestTrackLoadsAndItsCarDrivesFromThePanel) {
  ASSERT_THAT(world.loadSceneNow("TestTrack"), Succeeded());
  CarController* car = world.findWithTag("PlayerCar")->getComponent<CarController>();
  ASSERT_NE(car, nullptr);
  seconds(1.0);
  const Vec3 start = car->transform().position();
  world.find("DrivingPanel")->findChild("Gas")->getComponent<Button>()->press();
  seconds(5.0);
  EXPECT_GT(car->transform().position().z - start.z, 30.0f);
  EXPECT_GT(car->transform().up().y, 0.95f);
}

}  // namespace
}  // namespace tw::vehicle::test
