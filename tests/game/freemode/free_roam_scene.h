#pragma once
// The real free-roam scene "Main" with its ad manager and the offline ad network.
#include <string>
#include <string_view>

#include "game/ads/tovel_ads.h"
#include "game/ads/vantor_demo_script.h"
#include "game/freemode/playarea.h"
#include "kits/ads/ads_sdk.h"
#include "kits/vehicle/car_controller.h"
#include "runtime/audio/audio_system.h"
#include "runtime/ui/button.h"
#include "runtime/ui/ui_text.h"
#include "tests/game/headless_game.h"

namespace tw::game {

class FreeRoamScene : public HeadlessGame {
 protected:
  // Loads "Main" and lets the ad manager's start-up requests come back.
  void load() {
    run("load Main");
    wait(1.0);
  }

  playarea& free() { return *world().findWithTag("MainCamera")->getComponent<playarea>(); }
  ads::AdsSdk& sdk() { return *world().system<ads::AdsSdk>(); }
  vehicle::CarController& controller() { return *world().findWithTag("PlayerCar")->getComponent<vehicle::CarController>(); }

  bool shown(std::string_view path) { return at(path).activeInHierarchy(); }
  std::string clock() { return at("/FuelCanvas/FuelPanel/Timer").getComponent<UiText>()->text(); }
  bool usable(std::string_view path) { return at(path).getComponent<Button>()->interactable; }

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
};

}  // namespace tw::game
