#pragma once
// The windowed main loop: real clock, window events, rendering. Without a display it explains
// how to run headless instead.
#include <string>

#include "app/game_app.h"

namespace tw::app {

struct WindowOptions {
  bool fullscreen = false;
  int width = 1280;
  int height = 720;
};

int runWindowed(GameApp& app, const WindowOptions& options, const std::string& script, bool console);

}  // namespace tw::app
