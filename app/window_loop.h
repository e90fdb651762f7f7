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

// A --script file as read (bounded, a regular file): its name for messages and its lines.
struct Script {
  std::string name;  // empty: no script
  std::string text;
};

int runWindowed(GameApp& app, const WindowOptions& options, const Script& script, bool console);

}  // namespace tw::app
