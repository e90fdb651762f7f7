// Where free roam's in-level buttons differ from the career's: the driving aids switch the kit's
// own ABS, traction control and drive type; restart and cancel stay in "Main"; repair asks the
// kit to restore its damage model; the gun buttons write FireC.
#include "game/combat/weapons.h"
#include "game/vehicle/car_plane.h"
#include "tests/game/freemode/free_roam_scene.h"

namespace tw::game {
namespace {

using vehicle::DriveType;


TEST_F(FreeRoamScene, TheAbsAndTractionButtonsSwitchTheKitsOwnAids) {
  load();
  auto& car = controller();
  const float brake = car.brakeTorque, top = car.maxspeed;
  struct Step {
    const char* handler;
    bool abs, tcs;
  };
  // A run starts with "abs1" 1 and "tc0" 1: the first press turns the aid on, the second off.
  for (const Step& s : {Step{"ABSClick", true, car.TCS}, Step{"ABSClick", false, car.TCS}, Step{"TCClick", false, true},
                        Step{"TCClick", false, false}}) {
    run(std::string("call tag:MainCamera playarea.") + s.handler);
    EXPECT_EQ(car.ABS, s.abs) << s.handler;
    EXPECT_EQ(car.TCS, s.tcs) << s.handler;
  }
  EXPECT_EQ(car.brakeTorque, brake);  // career's brake torque and top speed stay as they are
  EXPECT_EQ(car.maxspeed, top);
}

TEST_F(FreeRoamScene, TheDriveTrainAndDriveModeButtonsSetTheDriveType) {
  load();
  struct Step {
    const char* handler;
    DriveType drive;
    int rear, autoMode;
  };
  const Step steps[] = {
      {"RearClick", DriveType::All, 1, 0},   {"RearClick", DriveType::Front, 2, 0}, {"RearClick", DriveType::Rear, 0, 0},
      {"AutoClick", DriveType::All, 1, 1},   {"AutoClick", DriveType::Rear, 0, 2},  {"AutoClick", DriveType::Rear, 0, 0},
  };
  for (const Step& s : steps) {
    run(std::string("call tag:MainCamera playarea.") + s.handler);
    EXPECT_EQ(controller().driveType, s.drive) << s.handler << " rear0=" << pref("rear0");
    EXPECT_EQ(pref("rear0"), s.rear);
    EXPECT_EQ(pref("auto0"), s.autoMode);
  }
  // A value outside the table changes nothing.
  setPref("rear0", 7);
  controller().driveType = DriveType::Front;
  run("call tag:MainCamera playarea.RearClick");
  EXPECT_EQ(controller().driveType, DriveType::Front);
  EXPECT_EQ(pref("rear0"), 7);
}

TEST_F(FreeRoamScene, RestartAndCancelStayInFreeRoam) {
  for (const char* handler : {"RestartClick", "CancleClick"}) {
    load();
    free().TimeS = 10;
    run(std::string("call tag:MainCamera playarea.") + handler);
    frames(2);
    EXPECT_EQ(world().activeScene().name(), "Main") << handler;
    EXPECT_EQ(free().TimeS, 300) << handler;  // a fresh run
    // A later copy of "Add" removed itself; one ad manager serves the run.
    EXPECT_EQ(world().findComponents<VantorDemoScript>().size(), 1u);
  }
}

TEST_F(FreeRoamScene, RepairAlsoAsksTheKitToRestoreItsDamage) {
  load();
  controller().damage = 0.6f;
  run("call tag:MainCamera playarea.RepairClick");
  frames(2);
  EXPECT_EQ(controller().damage, 0.0f);
}

TEST_F(FreeRoamScene, TheGunButtonsWriteTheChosenTanksFireC) {
  load();
  // The chosen tank ("UserCar" 0, the first of the camera's list) gets weapons if it has none.
  Object& tank = at("/Tanks/TankA");
  auto* plane = tank.getComponent<CarPlane>();
  auto* gun = dynamic_cast<weapons*>(plane->Fire.get());
  if (!gun) {
    gun = &tank.addComponent<weapons>();
    plane->Fire = gun;
  }
  run("call tag:MainCamera playarea.fire_On");
  EXPECT_TRUE(gun->FireC);
  run("call tag:MainCamera playarea.fire_Off");
  EXPECT_FALSE(gun->FireC);
}

TEST_F(FreeRoamScene, OkLeavesForTheMenuWithSoundAndAsksForAnInterstitial) {
  load();
  const int before = pref("InterstitialAdCount");
  run("call tag:MainCamera playarea.OkClick");
  EXPECT_EQ(pref("Home"), 1);
  EXPECT_EQ(pref("InterstitialAdCount"), before + 1);
  EXPECT_EQ(audio().listenerVolume(), 1.0f);
  EXPECT_TRUE(world().sceneChangePending());
}

}  // namespace
}  // namespace tw::game
