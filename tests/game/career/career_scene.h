#pragma once
// The whole game, headless, on the real career scene: the tests set preferences, load the scene
// as the loading screen would and then press buttons or touch triggers the way play does.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "app/game_app.h"
#include "tests/game/headless_game.h"
#include "game/career/career_mode.h"
#include "game/career/game_over.h"
#include "game/vehicle/car_plane.h"
#include "kits/vehicle/car_controller.h"
#include "runtime/audio/audio_system.h"
#include "runtime/physics/collider.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui/ui_text.h"

namespace tw::game {

class CareerScene : public HeadlessGame {
 protected:
  void load() { run("load CareerMode"); }
  // A career player past the first start, with levels up to `unlocked` open, on level `level`.
  void startLevel(int level, int unlocked = 30) {
    setPref("CareerMode", 1);
    setPref("1234567", 100);
    setPref("unlockLevel", unlocked);
    setPref("ParkingPlace", level);
    load();
  }
  void frame() { run("frames 1"); }

  CareerMode& career() { return *world().findWithTag("MainCamera")->getComponent<CareerMode>(); }
  GameOver& results() { return *world().findWithTag("MainCamera")->getComponent<GameOver>(); }
  Object& tank() { return *world().findWithTag("PlayerCar"); }
  CarPlane& plane() { return *tank().getComponent<CarPlane>(); }
  vehicle::CarController& controller() { return *tank().getComponent<vehicle::CarController>(); }

  bool shown(std::string_view path) { return at(path).activeSelf(); }
  std::string text(std::string_view path) { return at(path).getComponent<UiText>()->text(); }
  std::string texture(std::string_view path) { return at(path).getComponent<UiRawImage>()->texture.name; }

  // A trigger volume away from the map, entered by the tank through its trigger handling;
  // `entries` > 1 is several of the tank's colliders reaching it in the same physics step.
  Ref<Object> enter(std::string name, std::string tag, int entries = 1) {
    Object& o = world().createObject(std::move(name));
    o.setTag(std::move(tag));
    o.transform().setPosition(Vec3(0.0f, -500.0f, 0.0f));
    auto& volume = o.addComponent<SphereCollider>();
    volume.setTrigger(true);
    for (int k = 0; k < entries; ++k) plane().onTriggerEnter(volume);
    return Ref<Object>(&o);
  }
  // Plays of the checkpoint sound since the last call.
  int checkpointSounds() {
    int n = 0;
    for (const AudioEvent& e : audio().drainEvents()) n += e.clip == "checkpoint" && e.event == "play";
    return n;
  }
  bool played(std::string_view clip, std::string_view event) {
    bool found = false;
    for (const AudioEvent& e : audio().drainEvents()) found |= e.clip == clip && e.event == event;
    return found;
  }
};

}  // namespace tw::game
