#pragma once
// The whole game, headless, on the real free-roam scene "Main": the tests drive it through the
// console as a script would (buttons, the ad network, the clock) and read the components.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "app/game_app.h"
#include "game/ads/tovel_ads.h"
#include "game/ads/vantor_demo_script.h"
#include "game/freemode/playarea.h"
#include "kits/ads/ads_sdk.h"
#include "kits/vehicle/car_controller.h"
#include "runtime/audio/audio_system.h"
#include "runtime/ui/button.h"
#include "runtime/ui/ui_text.h"

namespace tw::game {

class FreeRoamScene : public ::testing::Test {
 protected:
  FreeRoamScene() : app(options()) {}

  static app::RunOptions options() {
    app::RunOptions o;
    o.headless = true;
    o.memoryPrefs = true;
    o.scene = "";
    return o;
  }

  World& world() { return app.world(); }
  int pref(std::string_view key) { return world().service<prefs::IntStore>()->getInt(key); }
  void setPref(std::string_view key, int value) { world().service<prefs::IntStore>()->setInt(key, value); }

  void run(const std::string& line) {
    auto r = app.console().execute(line);
    ASSERT_TRUE(r && r->ok) << line << ": " << (r ? r->error : "no result");
  }
  // Loads "Main" and lets the ad manager's start-up requests come back.
  void load() {
    run("load Main");
    wait(1.0);
  }
  void wait(double seconds) { run("wait " + std::to_string(seconds)); }
  void frames(int n) { run("frames " + std::to_string(n)); }

  playarea& free() { return *world().findWithTag("MainCamera")->getComponent<playarea>(); }
  ads::AdsSdk& sdk() { return *world().system<ads::AdsSdk>(); }
  AudioSystem& audio() { return *world().system<AudioSystem>(); }
  vehicle::CarController& controller() { return *world().findWithTag("PlayerCar")->getComponent<vehicle::CarController>(); }

  Object& at(std::string_view path) {
    Object* o = world().findPath(path);
    if (!o) throw std::runtime_error("no object at " + std::string(path));
    return *o;
  }
  bool shown(std::string_view path) { return at(path).activeInHierarchy(); }
  std::string clock() { return at("/FuelCanvas/FuelPanel/Timer").getComponent<UiText>()->text(); }
  bool usable(std::string_view path) { return at(path).getComponent<Button>()->interactable; }
  double timeScale() { return world().time().timeScale; }

  // Presses a fuel button as a finger would, and lets the SDK answer.
  void press(std::string_view path) {
    run("click " + std::string(path));
    frames(2);
  }
  void refuel() { press("/FuelCanvas/RefuelButton"); }
  void doubleFuel() { press("/FuelCanvas/DoubleFuelButton"); }
  // Lets the open ad's countdown run out and closes it with its X; the SDK's events (the reward,
  // closed) have been raised when this returns.
  void watchAndClose() {
    wait(sdk().countdownLeft() + 0.1);
    run("click /AdsOverlay/AdScreen/Close");
    frames(2);
  }
  // The managers' one second of real time after a close, and the next video's load after it.
  void afterClose() { wait(1.7); }

  app::GameApp app;
};

}  // namespace tw::game
