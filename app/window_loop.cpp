#include "app/window_loop.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace tw::app {

int runWindowed(GameApp& app, const WindowOptions& options, const std::string& script, bool console) {
  WindowConfig config;
  config.width = options.width;
  config.height = options.height;
  config.fullscreen = options.fullscreen;
  config.fpsCap = 120;
  const std::string error = app.openWindow(config);
  if (!error.empty()) {
    std::fprintf(stderr,
                 "treadwing: no window could be opened (%s).\n"
                 "Run it headless with --headless (add --script FILE or --console), or on a virtual display:\n"
                 "  xvfb-run -a -s \"-screen 0 1280x720x24\" treadwing\n",
                 error.c_str());
    return 2;
  }
  int code = 0;
  // A script drives the window frame by frame, as a demo; afterwards the player has it.
  if (!script.empty()) {
    std::ifstream in(script);
    app.useVirtualClock(true);
    code = app.console().runScript(in, std::cout, std::cerr, script);
    app.useVirtualClock(false);
  } else if (console) {
    code = app.console().runScript(std::cin, std::cout, std::cerr, "<stdin>");
  }
  while (!app.closeRequested() && !app.world().quitRequested()) app.runFrame();
  return code;
}

}  // namespace tw::app
