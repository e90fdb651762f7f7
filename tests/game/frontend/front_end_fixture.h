#pragma once
// The whole game, headless, on the real front-end scenes: tests set preferences, load a screen
// and press its buttons the way a player does.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "app/game_app.h"
#include "game/state/bg_sound.h"
#include "runtime/audio/audio_system.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui/ui_menu.h"
#include "runtime/ui/ui_text.h"

namespace tw::game {

class FrontEnd : public ::testing::Test {
 protected:
  FrontEnd() : app(options()) {}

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
  void load(std::string_view scene) { run("load " + std::string(scene)); }
  void click(std::string_view path) { run("click " + std::string(path)); }
  void frames(int n) { run("frames " + std::to_string(n)); }
  void wait(double s) { run("wait " + std::to_string(s)); }
  void key(std::string_view name) {
    run("key " + std::string(name) + " down");
    run("key " + std::string(name) + " up");
  }

  Object& at(std::string_view path) {
    Object* o = world().findPath(path);
    if (!o) throw std::runtime_error("no object at " + std::string(path));
    return *o;
  }
  template <class T>
  T& component(std::string_view path) {
    T* c = at(path).getComponent<T>();
    if (!c) throw std::runtime_error("no such component at " + std::string(path));
    return *c;
  }
  bool shown(std::string_view path) { return at(path).activeInHierarchy(); }
  std::string text(std::string_view path) { return component<UiText>(path).text(); }
  std::string scene() { return world().activeScene().name(); }

  // Plays of `clip` since the last call to any of these counters.
  int plays(std::string_view clip) {
    int n = 0;
    for (const AudioEvent& e : world().system<AudioSystem>()->drainEvents()) n += e.clip == clip && e.event == "play";
    return n;
  }
  bool musicPlaying() {
    BGSound* s = findSoundManager(world());
    return s && s->BackGroundSound.get() && s->BackGroundSound.get()->isPlaying();
  }

  app::GameApp app;
};

}  // namespace tw::game
