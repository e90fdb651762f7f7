#pragma once
// A headless run for the targets that need the whole game, made afresh every `every` inputs so
// what earlier inputs left behind (templates, log lines) stays small.
#include "app/game_app.h"

namespace tw::fuzz {

inline app::GameApp& freshApp(int every) {
  static app::GameApp* current = nullptr;
  static int inputs = 0;
  if (!current || ++inputs % every == 0) {
    delete current;
    app::RunOptions o;
    o.headless = true;
    o.memoryPrefs = true;
    o.scene.clear();
    current = new app::GameApp(o);
  }
  return *current;
}

}  // namespace tw::fuzz
