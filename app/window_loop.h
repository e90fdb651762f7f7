#pragma once
// The windowed main loop: real clock, window events, rendering. Without a display it explains
// how to run headless instead.
#include <memory>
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

// The browser's version: opens the canvas, then hands each frame to the browser's own loop and
// returns at once; the game keeps running after main returns, so it owns the app from here on.
// `consoleDriven` (--console): the page's console runs every frame, on the fixed clock from the
// first command, as a headless console does; the browser's own frames run none.
int runInBrowser(std::unique_ptr<GameApp> app, const WindowOptions& options, bool consoleDriven);

// One pass of the window loop, shared by the desktop's `while` and the browser's frame callback
// so both run the same frame in the same order. False once the window is to close.
struct WindowRun {
  explicit WindowRun(GameApp& a) : app(a) {}
  GameApp& app;
  bool reading = false;  // standard input still feeds the console
  std::string pending;
  std::size_t lineNo = 0;
  int code = 0;
};
bool stepWindow(WindowRun& run);
// What the window needs before its first frame: the settings it follows.
RenderStatus openGameWindow(GameApp& app, const WindowOptions& options);

}  // namespace tw::app
