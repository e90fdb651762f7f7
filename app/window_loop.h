#pragma once
// The windowed main loop: real clock, window events, rendering. Without a display it explains
// how to run headless instead.
#include <string>

#include "app/game_app.h"

namespace tw::app {

struct WindowOptions {
  bool fullscreen = false;
  bool modeGiven = false;  // --fullscreen or --windowed was given: it wins over the settings
};

int runWindowed(GameApp& app, const WindowOptions& options, const std::string& script, bool console);

}  // namespace tw::app
