// On the real level with the shipped tank and AI car: a car that stops beside the tank stands
// on its brakes, not as a wall, and the tank, far the heavier, drives on and shoves it along
// instead of being held against the kerb with the gas down.
#include "career_scene.h"
#include "game/combat/ai_car.h"
#include "runtime/physics/rigidbody.h"

namespace tw::game {
namespace {

using TankShoves = CareerScene;

TEST_F(TankShoves, AnAiCarThatStopsByTheTankIsPushedAsideAndNeverPinsIt) {
  struct Case {
    const char* what;
    const char* car;  // where the car stands, if it is moved there first
  } cases[] = {
      {"head on, the car chasing", nullptr},
      {"the car across the tank's way", "teleport /AIVehicles/AICar1 78.5 0.3 68 0 90 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startLevel(1);
    career().TargetOKClick();
    frame();
    if (c.car) run(c.car);
    run("teleport tag:PlayerCar 78.5 0.7 60 0 0 0");
    frames(2);
    Object& car = at("/AIVehicles/AICar1");
    const AI_Car& ai = *car.getComponent<AI_Car>();
    const float startZ = tank().transform().position().z;
    run("key W down");

    // The car comes within 5 m and stops there, as its rules say; a brake holds it, not a pin.
    wait(2.5);
    EXPECT_LE(ai.Distance, AI_Car::kFreezeWithin);
    EXPECT_FALSE(ai.IsRunnable);
    EXPECT_FALSE(car.getComponent<Rigidbody>()->isKinematic);

    // With the gas held the tank gets going all the same, the car ahead of it.
    wait(3.0);
    run("key W up");
    EXPECT_GT(plane().speed, 20.0f);
    EXPECT_GT(tank().transform().position().z - startZ, 15.0f);
    EXPECT_GT(car.transform().position().z, tank().transform().position().z);
  }
}

}  // namespace
}  // namespace tw::game
