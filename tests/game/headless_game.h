#pragma once
// The whole game, headless, with preferences in memory and no scene loaded yet: the base of the
// scene fixtures. Tests drive it through the console as a script would and read the components.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "app/game_app.h"
#include "runtime/audio/audio_system.h"

namespace tw::game {

class HeadlessGame : public ::testing::Test {
 protected:
  HeadlessGame() : app(options()) {}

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
  void wait(double seconds) { run("wait " + std::to_string(seconds)); }
  void frames(int n) { run("frames " + std::to_string(n)); }

  AudioSystem& audio() { return *world().system<AudioSystem>(); }
  double timeScale() { return world().time().timeScale; }
  Object& at(std::string_view path) {
    Object* o = world().findPath(path);
    if (!o) throw std::runtime_error("no object at " + std::string(path));
    return *o;
  }

  app::GameApp app;
};

}  // namespace tw::game
