#include "app/window_loop.h"

#include "app/app_places.h"
#include "app/heap_reuse.h"
#include "app/window_settings.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <sstream>

namespace tw::app {
namespace {

// Console lines typed while the game runs: read without blocking, so the window keeps playing
// between commands. Returns false once standard input is closed, or gives a line too long to be
// one (then the exit code is 2 and the game plays on without its console).
bool pumpConsole(GameApp& app, std::string& pending, std::size_t& lineNo, int& exitCode) {
  pollfd fd{STDIN_FILENO, POLLIN, 0};
  while (::poll(&fd, 1, 0) > 0 && (fd.revents & (POLLIN | POLLHUP))) {
    char buf[4096];
    const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
    if (n <= 0) return false;
    pending.append(buf, static_cast<std::size_t>(n));
    for (std::size_t nl; (nl = pending.find('\n')) != std::string::npos;) {
      const std::string line = pending.substr(0, nl);
      pending.erase(0, nl + 1);
      ++lineNo;
      if (auto r = app.console().execute(line)) {
        std::cout << console::Console::render(*r, lineNo) << std::endl;
        if (!r->ok) {
          exitCode = 1;
          std::cerr << "<stdin>:" << lineNo << ": " << r->error << "\n";
        }
      }
    }
    if (pending.size() > console::kMaxLineBytes) {
      std::cerr << "<stdin>:" << lineNo + 1 << ": line longer than " << console::kMaxLineBytes
                << " bytes (no line break); standard input is not read any further\n";
      exitCode = 2;
      pending.clear();
      return false;
    }
  }
  return true;
}

}  // namespace

RenderStatus openGameWindow(GameApp& app, const WindowOptions& options) {
  // The player's settings give the window its mode, size, place and pace; --fullscreen and
  // --windowed on the command line win over the file for this run.
  const prefs::UserSettings& s = app.settings().get();
  WindowConfig config;
  config.title = std::string(kAppName);
  config.width = s.width;
  config.height = s.height;
  config.fullscreen = options.modeGiven ? options.fullscreen : s.fullscreen;
#ifdef __EMSCRIPTEN__
  // The page's canvas already fills the screen; a browser refuses full screen before a gesture.
  config.fullscreen = false;
#endif
  config.vsync = s.vsync;
  // Flight turns and the flight speed ramp are tuned per frame for 60 frames a second; a faster
  // display would make the tank turn faster, so the window never runs above 60.
  config.fpsCap = std::min(s.frameCap > 0 ? s.frameCap : 60, 60);
  keepFreedHeapForReuse();
  RenderStatus opened = app.openWindow(config);
  if (opened) followSettings(app);
  return opened;
}

bool stepWindow(WindowRun& run) {
  if (run.app.closeRequested() || run.app.world().quitRequested()) return false;
  if (run.reading) run.reading = pumpConsole(run.app, run.pending, run.lineNo, run.code);
  run.app.runFrame();
  return true;
}

int runWindowed(GameApp& app, const WindowOptions& options, const Script& script, bool console) {
  if (const RenderStatus opened = openGameWindow(app, options); !opened) {
    std::fprintf(stderr,
                 "treadwing: no window could be opened (%s).\n"
                 "Run it headless with --headless (add --script FILE or --console), or on a virtual display:\n"
                 "  xvfb-run -a -s \"-screen 0 1280x720x24\" treadwing\n",
                 failedText(opened.failure()).c_str());
    return 2;
  }
  WindowRun run{app};
  // A script drives the window frame by frame, as a demo; afterwards the player has it.
  if (!script.name.empty()) {
    std::istringstream in(script.text);
    app.useVirtualClock(true);
    run.code = app.console().runScript(in, std::cout, std::cerr, script.name);
    app.useVirtualClock(false);
  }
  run.reading = console;
  while (stepWindow(run)) {
  }
  rememberWindow(app);
  return run.code;
}

}  // namespace tw::app
