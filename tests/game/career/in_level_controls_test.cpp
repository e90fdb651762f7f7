// The career level's buttons: driving aids, the settings and gear panels, pause and the repair
// alert with the kit's freeze switch, the delayed way home, the time scale and volume each way
// out leaves behind, and the select screen over a damaged store.
#include <functional>

#include "career_scene.h"
#include "game/combat/weapons.h"
#include "game/vehicle/car_damage2.h"
#include "game/vehicle/dravik_smooth_camera.h"
#include "game/vehicle/fan.h"
#include "game/vehicle/wing_rotation.h"
#include "runtime/anim/animation.h"
#include "runtime/audio/audio_listener.h"
#include "runtime/ui/button.h"

namespace tw::game {
namespace {

class InLevelControls : public CareerScene {
 protected:
  // Level 1 in play: target panel confirmed, the tank on the road and driving.
  void play() {
    startLevel(1);
    career().TargetOKClick();
    frame();
    played("", "");  // drop the sounds so far
  }
  bool clicked(int variant) {
    const std::string clip = variant == 0 ? "click1" : "click2";
    return played(clip, "play");
  }
  bool buttonUsable(std::string_view path) { return at(path).getComponent<Button>()->interactable; }
  // A listener handed away is switched off at once and removed at the end of the frame.
  bool listenerOnCamera() {
    const auto* l = at("/MainCamera").getComponent<AudioListener>();
    return l && l->enabled();
  }
  bool listenerOnForSound() { return world().find("forSound")->getComponent<AudioListener>() != nullptr; }
};

TEST_F(InLevelControls, AidButtonsFollowTheirTablesAndLeaveUnlistedValuesAlone) {
  play();
  using Press = void (CareerMode::*)();
  const struct Case {
    const char* name;
    Press press;
    const char* key;
    int before, rearBefore;
    const char* iconPath;
    const char* icon;  // nullptr: the scene's picture stays
    int after, rearAfter;
    float brake, topSpeed;  // the car afterwards
  } cases[] = {
      {"ABS on", &CareerMode::ABSClick, "abs1", 1, 0, "/Setting/Panel/AbsButton/Icon", "abs1", 0, 0, 8000, 120},
      {"ABS off", &CareerMode::ABSClick, "abs1", 0, 0, "/Setting/Panel/AbsButton/Icon", "abs2", 1, 0, 4000, 120},
      {"ABS unlisted", &CareerMode::ABSClick, "abs1", 5, 0, "/Setting/Panel/AbsButton/Icon", nullptr, 5, 0, 4000, 120},
      {"traction on", &CareerMode::TCClick, "tc0", 1, 0, "/Setting/Panel/TcButton/Icon", "tc1", 0, 0, 4000, 85},
      {"traction, any non-zero", &CareerMode::TCClick, "tc0", -4, 0, "/Setting/Panel/TcButton/Icon", "tc1", 0, 0, 4000, 85},
      {"traction off", &CareerMode::TCClick, "tc0", 0, 0, "/Setting/Panel/TcButton/Icon", "tc2", 1, 0, 4000, 60},
      {"all wheels", &CareerMode::RearClick, "rear0", 0, 0, "/Gearing/Panel/RearButton/Icon", "FXF", 1, 1, 4000, 60},
      {"front", &CareerMode::RearClick, "rear0", 1, 1, "/Gearing/Panel/RearButton/Icon", "Front", 2, 2, 4000, 60},
      {"rear", &CareerMode::RearClick, "rear0", 2, 2, "/Gearing/Panel/RearButton/Icon", "rear1", 0, 0, 4000, 60},
      {"drive train unlisted", &CareerMode::RearClick, "rear0", 3, 3, "/Gearing/Panel/RearButton/Icon", nullptr, 3, 3, 4000, 60},
      {"off-road", &CareerMode::AutoClick, "auto0", 0, 2, "/Gearing/Panel/AutoButton/Icon", "offroad", 1, 1, 4000, 60},
      {"road", &CareerMode::AutoClick, "auto0", 1, 2, "/Gearing/Panel/AutoButton/Icon", "none", 2, 0, 4000, 60},
      {"automatic", &CareerMode::AutoClick, "auto0", 2, 1, "/Gearing/Panel/AutoButton/Icon", "auto1", 0, 0, 4000, 60},
      {"drive mode unlisted", &CareerMode::AutoClick, "auto0", -1, 2, "/Gearing/Panel/AutoButton/Icon", nullptr, -1, 2, 4000, 60},
  };
  // The car starts at the kit's own values; an unlisted row must not undo what earlier rows set.
  controller().brakeTorque = 4000;
  controller().maxspeed = 120;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setPref("rear0", c.rearBefore);
    setPref(c.key, c.before);
    const std::string iconBefore = texture(c.iconPath);
    const std::string driveTrainIcon = texture("/Gearing/Panel/RearButton/Icon");
    (career().*c.press)();
    EXPECT_TRUE(clicked(0));  // the click plays whatever the value
    EXPECT_EQ(pref(c.key), c.after);
    EXPECT_EQ(pref("rear0"), c.rearAfter);
    EXPECT_EQ(texture(c.iconPath), c.icon ? c.icon : iconBefore);
    if (c.press == &CareerMode::AutoClick) {
      EXPECT_EQ(texture("/Gearing/Panel/RearButton/Icon"), driveTrainIcon);
    }
    EXPECT_EQ(controller().brakeTorque, c.brake);
    EXPECT_EQ(controller().maxspeed, c.topSpeed);
  }
}

TEST_F(InLevelControls, TheHudGunAndMissilesAddressTheTankChosenOnTheTankScreen) {
  setPref("UserCar", 1);
  play();
  // Weapons on every tank of the chase camera's list, chosen or not.
  std::vector<weapons*> guns;
  for (const Ref<Object>& t : at("/MainCamera").getComponent<DravikSmoothCamera>()->UserCar) {
    guns.push_back(&t->addComponent<weapons>());
    t->getComponent<CarPlane>()->Fire = guns.back();
  }
  ASSERT_EQ(guns.size(), 3u);

  // The gun fires while the button is held, by finger or key.
  run("press /PlayAreaCanvas/CareerFireButton");
  frame();
  EXPECT_TRUE(guns[1]->FireC);
  EXPECT_FALSE(guns[0]->FireC);
  EXPECT_FALSE(guns[2]->FireC);
  run("release /PlayAreaCanvas/CareerFireButton");
  frame();
  EXPECT_FALSE(guns[1]->FireC);
  run("key X down");
  frame();
  EXPECT_TRUE(guns[1]->FireC);
  run("key X up");
  frame();
  EXPECT_FALSE(guns[1]->FireC);

  // A missile press fires one salvo, which starts the chosen tank's cool-down only.
  run("key M down");
  frame();
  run("key M up");
  frame();
  EXPECT_GT(guns[1]->Next, 0.0);
  EXPECT_EQ(guns[0]->Next, 0.0);

  // A stored choice past the list means the first tank, the one the chase camera activates then.
  setPref("UserCar", 7);
  career().fire_On();
  EXPECT_TRUE(guns[0]->FireC);
  EXPECT_FALSE(guns[1]->FireC);
  EXPECT_FALSE(guns[2]->FireC);
  career().fire_Off();
  EXPECT_FALSE(guns[0]->FireC);
}

TEST_F(InLevelControls, FirstAbsAndTractionPressesOfARunFirmThenEaseTheCar) {
  play();  // the run start wrote "abs1" 1 and "tc0" 1
  career().ABSClick();
  EXPECT_EQ(controller().brakeTorque, 8000);
  career().ABSClick();
  EXPECT_EQ(controller().brakeTorque, 4000);
  career().TCClick();
  EXPECT_EQ(controller().maxspeed, 85);
  career().TCClick();
  EXPECT_EQ(controller().maxspeed, 60);
}

TEST_F(InLevelControls, SettingsAndGearPanelsAreNeverOpenTogether) {
  play();
  const char* settings = "/PlayAreaCanvas/SettingButton";
  const char* gears = "/PlayAreaCanvas/GearButton";
  const char* blockedBoth[] = {"/PlayAreaCanvas/PauseButton", "/HUD/DrivingPanel/Gas", "/HUD/DrivingPanel/Brake"};

  // Settings open: pause, gas, brake and the gear button are out of use; the settings button
  // still closes it.
  run(std::string("click ") + settings);
  EXPECT_TRUE(shown("/Setting"));
  EXPECT_TRUE(career().settingsOpening->isPlaying());  // the panel slides out
  EXPECT_FALSE(career().settingsClosed);
  for (const char* b : blockedBoth) EXPECT_FALSE(buttonUsable(b)) << b;
  EXPECT_FALSE(buttonUsable(gears));
  EXPECT_TRUE(buttonUsable(settings));
  EXPECT_FALSE(app.console().execute(std::string("click ") + gears)->ok);
  EXPECT_EQ(timeScale(), 1.0);  // the panels freeze nothing

  // Closed again: everything back.
  run(std::string("click ") + settings);
  EXPECT_FALSE(shown("/Setting"));
  for (const char* b : blockedBoth) EXPECT_TRUE(buttonUsable(b)) << b;
  EXPECT_TRUE(buttonUsable(gears));

  // The gear panel mirrors it.
  run(std::string("click ") + gears);
  EXPECT_TRUE(shown("/Gearing"));
  EXPECT_FALSE(buttonUsable(settings));
  for (const char* b : blockedBoth) EXPECT_FALSE(buttonUsable(b)) << b;

  // Even a settings press that comes some other way first closes the gear panel.
  career().SettingClick();
  EXPECT_FALSE(shown("/Gearing"));
  EXPECT_TRUE(shown("/Setting"));
}

TEST_F(InLevelControls, PauseWithTheWingsOutOnTheGroundKeepsTheKitFrozenAfterResume) {
  // Driving mode: resume gives the kit back at once.
  play();
  career().PauseClick();
  EXPECT_TRUE(clicked(0));
  EXPECT_TRUE(shown("/Pause"));
  EXPECT_EQ(timeScale(), 0.0);
  EXPECT_EQ(audio().listenerVolume(), 0.0f);
  EXPECT_TRUE(controller().isFlying);
  career().ResumeClick();
  EXPECT_FALSE(shown("/Pause"));
  EXPECT_EQ(timeScale(), 1.0);
  EXPECT_EQ(audio().listenerVolume(), 1.0f);
  EXPECT_FALSE(controller().isFlying);

  // Wings out, still on the ground: the indicator is green and the kit stays idle after resume.
  career().PlaneClick();
  frame();
  ASSERT_TRUE(plane().IsFan);
  ASSERT_EQ(texture("/HUD/PlaneButton/Icon"), "planegreen");
  career().PauseClick();
  career().ResumeClick();
  EXPECT_EQ(timeScale(), 1.0);
  EXPECT_TRUE(controller().isFlying);

  // Until the plane button folds the wings.
  career().PlaneClick();
  EXPECT_FALSE(controller().isFlying);
}

// The tank takes no wear from bullets or missiles, however fast; a hard knock wears its engine,
// and the career's repair button restores it.
TEST_F(InLevelControls, ProjectilesLeaveTheEngineWholeAndTheRepairClearsAKnocksWear) {
  play();
  const auto hit = [&](const char* tag, float speed) {
    Object& o = world().createObject(std::string("Hit") + tag);
    o.setTag(tag);
    Collision c;
    c.object = &o;
    c.relativeVelocity = {0, 0, -speed};
    c.contacts.push_back({tank().transform().position(), {0, 0, 1}, 0.0f, nullptr, nullptr});
    controller().onCollisionEnter(c);
  };
  // Stage 1: an AI bullet and a missile at full speed: no wear.
  hit("Bullet", 120.0f);
  hit("Missile_Tag", 60.0f);
  EXPECT_EQ(controller().damage, 0.0f);
  // Stage 2: a wall at 20 m/s wears the engine.
  hit("Untagged", 20.0f);
  ASSERT_GT(controller().damage, 0.5f);
  // Stage 3: the repair button.
  career().RepairClick();
  frame();
  EXPECT_EQ(controller().damage, 0.0f);
}

TEST_F(InLevelControls, ABrokenMainPropellerRaisesTheRepairAlertAndTheRepairRestoresTheWings) {
  play();
  plane().IsMainFan = true;  // broken in a crash
  Object& tankObject = tank();
  auto& repair = *tankObject.getComponent<CarDamage2>();
  for (auto& w : repair.Wings) w->setActive(false);  // torn off
  for (Fan* f : tankObject.getComponentsInChildren<Fan>(true)) f->Check = 1;

  // The plane button freezes the run on the alert instead of deploying.
  career().PlaneClick();
  EXPECT_TRUE(shown("/Repairalert"));
  EXPECT_FALSE(plane().IsFan);
  EXPECT_EQ(timeScale(), 0.0);
  EXPECT_EQ(audio().listenerVolume(), 0.0f);
  EXPECT_TRUE(controller().isFlying);

  // Its OK resumes without repairing.
  run("click /Repairalert/Panel/RepairOkButton");
  EXPECT_FALSE(shown("/Repairalert"));
  EXPECT_EQ(timeScale(), 1.0);
  EXPECT_EQ(audio().listenerVolume(), 1.0f);
  EXPECT_FALSE(controller().isFlying);
  EXPECT_TRUE(plane().IsMainFan);

  // The repair button: wings and propellers back, the tank in its deployed state.
  run("click /PlayAreaCanvas/RepairButton");
  EXPECT_FALSE(plane().IsMainFan);
  EXPECT_TRUE(plane().IsFan);
  EXPECT_TRUE(wingrotation::wingstart(world()));
  EXPECT_EQ(texture("/HUD/PlaneButton/Icon"), "planegreen");
  for (auto& w : repair.Wings) EXPECT_TRUE(w->activeSelf()) << w->path();
  for (Fan* f : tankObject.getComponentsInChildren<Fan>(true)) EXPECT_EQ(f->Check, 0) << f->object().path();
}

TEST_F(InLevelControls, HomeLoadsTheMenuHalfASecondOfGameTimeLaterAndNotWhileFrozen) {
  play();
  world().log().drain();
  career().HomeClick();
  EXPECT_EQ(timeScale(), 1.0);
  EXPECT_TRUE(clicked(1));

  // An interstitial holding the time scale at 0: no game time passes, so no load.
  world().setTimeScale(0.0);
  wait(2.0);
  EXPECT_TRUE(listenerOnCamera());
  EXPECT_TRUE(career().isInvoking("Late"));

  // The advertisement closes; 0.5 s of game time later the menu is asked for.
  world().setTimeScale(1.0);
  wait(0.4);
  EXPECT_TRUE(listenerOnCamera());
  wait(0.15);
  // The menu has taken over, with the listener back on the sound manager.
  EXPECT_EQ(world().activeScene().name(), "Splash");
  EXPECT_TRUE(listenerOnForSound());
  EXPECT_EQ(audio().listenerVolume(), 1.0f);
}

TEST_F(InLevelControls, EachWayOutHandsTheListenerBackAndLeavesItsTimeScaleAndVolume) {
  // Unchanged shows as the 0.5 set before the press.
  const struct Case {
    const char* name;
    std::function<void(CareerMode&)> press;
    double timeScale;
    float volume;
    int parkingPlace;  // afterwards, from 5
    int selectLevelClick;
    const char* scene;  // where it leads
  } cases[] = {
      {"restart", [](CareerMode& c) { c.RestartClick(); }, 1.0, 1.0f, 5, 0, "CareerMode"},
      {"home, then Late", [](CareerMode& c) { c.HomeClick(); c.Late(); }, 1.0, 1.0f, 5, 0, "Splash"},
      {"OK", [](CareerMode& c) { c.OkClick(); }, 1.0, 0.5f, 5, 0, "Splash"},
      {"cancel", [](CareerMode& c) { c.CancleClick(); }, 0.5, 1.0f, 5, 0, "Splash"},
      {"select level", [](CareerMode& c) { c.ChooseLevelClick(); }, 1.0, 1.0f, 5, 1, "CareerMode"},
      {"retry", [](CareerMode& c) { c.RetryClick(); }, 0.5, 1.0f, 4, 0, "CareerMode"},
      {"back to the mode choice", [](CareerMode& c) { c.ChooseLevelBack(); }, 0.5, 1.0f, 5, 0, "ChooseMode"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startLevel(5);
    ASSERT_TRUE(listenerOnCamera());
    world().setTimeScale(0.5);
    audio().setListenerVolume(0.5f);
    c.press(career());
    EXPECT_EQ(timeScale(), c.timeScale);
    EXPECT_EQ(audio().listenerVolume(), c.volume);
    EXPECT_FALSE(listenerOnCamera());
    EXPECT_TRUE(listenerOnForSound());
    EXPECT_EQ(pref("ParkingPlace"), c.parkingPlace);
    EXPECT_EQ(pref("SelectLevelClick"), c.selectLevelClick);
    EXPECT_TRUE(world().sceneChangePending());
    frame();
    EXPECT_EQ(world().activeScene().name(), c.scene);
    setPref("SelectLevelClick", 0);
  }
  EXPECT_EQ(pref("Home"), 1);  // OK's mark
}

TEST_F(InLevelControls, AfterFallingIntoWaterThePanelReplaysTheLevel) {
  startLevel(3);
  career().TargetOKClick();
  frame();
  enter("Water", "Untagged");
  frame();
  ASSERT_TRUE(shown("/HUD/GameOverPanel"));
  run("click /HUD/GameOverPanel/RestartButton");
  frame();  // the scene is replaced at the end of this frame
  frame();  // and starts in this one
  EXPECT_EQ(timeScale(), 0.0);  // the fresh scene waits on level 3's target panel
  EXPECT_TRUE(shown("/TargetCanvas"));
  EXPECT_EQ(text("/TargetCanvas/Panel/LevelNumberText"), "03");
  EXPECT_FALSE(shown("/HUD/GameOverPanel"));
}

TEST_F(InLevelControls, RetryAfterTheLastLevelDoesNothing) {
  startLevel(30);
  world().setTimeScale(0.0);
  career().RetryClick();
  EXPECT_TRUE(clicked(1));
  EXPECT_EQ(pref("ParkingPlace"), 30);
  EXPECT_FALSE(world().sceneChangePending());
  EXPECT_TRUE(listenerOnCamera());
}

TEST_F(InLevelControls, ADamagedStoreStillShowsTheSelectScreenAndIsLeftAsItWas) {
  setPref("SelectLevelClick", 1);
  setPref("StarScore1", 7);
  setPref("StarScore2", -2);
  setPref("StarScore3", 2);
  startLevel(1, /*unlocked=*/99);
  EXPECT_TRUE(shown("/ChooseLevelCanvas"));
  for (int level = 1; level <= 30; ++level) {
    const std::string button = "/ChooseLevelCanvas/Levels/Level" + std::string(level < 10 ? "0" : "") + std::to_string(level);
    EXPECT_FALSE(shown(button + "/Lock")) << level;
  }
  EXPECT_EQ(texture("/ChooseLevelCanvas/Levels/Level01/Stars"), "stars0");
  EXPECT_EQ(texture("/ChooseLevelCanvas/Levels/Level02/Stars"), "stars0");
  EXPECT_EQ(texture("/ChooseLevelCanvas/Levels/Level03/Stars"), "stars2");
  EXPECT_EQ(pref("unlockLevel"), 99);
  EXPECT_EQ(pref("StarScore1"), 7);
  EXPECT_EQ(pref("StarScore2"), -2);
}

}  // namespace
}  // namespace tw::game
