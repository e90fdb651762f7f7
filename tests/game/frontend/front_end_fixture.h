#pragma once
// The whole game, headless, on the real front-end scenes: the same run as the career tests',
// with the screen-level steps the front end needs (load a screen, click, keys, sounds).
#include <string>
#include <string_view>

#include "../career/career_scene.h"
#include "game/state/bg_sound.h"
#include "runtime/ui/ui_menu.h"

namespace tw::game {

class FrontEnd : public CareerScene {
 protected:
  void load(std::string_view scene) { run("load " + std::string(scene)); }
  void click(std::string_view path) { run("click " + std::string(path)); }
  void frames(int n) { run("frames " + std::to_string(n)); }
  void key(std::string_view name) {
    run("key " + std::string(name) + " down");
    run("key " + std::string(name) + " up");
  }

  template <class T>
  T& component(std::string_view path) {
    T* c = at(path).getComponent<T>();
    if (!c) throw std::runtime_error("no such component at " + std::string(path));
    return *c;
  }
  bool shown(std::string_view path) { return at(path).activeInHierarchy(); }
  std::string scene() { return world().activeScene().name(); }

  // Plays of `clip` since the last look at the audio events.
  int plays(std::string_view clip) {
    int n = 0;
    for (const AudioEvent& e : audio().drainEvents()) n += e.clip == clip && e.event == "play";
    return n;
  }
  bool musicPlaying() {
    BGSound* s = findSoundManager(world());
    return s && s->BackGroundSound.get() && s->BackGroundSound.get()->isPlaying();
  }
};

}  // namespace tw::game
