// The game in a browser page: the canvas opens like a window, then the browser calls one frame
// at a time (it must get control back after each to show it and deliver input).
#include <emscripten.h>

#include <memory>
#include <string>

#include "app/console/console.h"
#include "app/web/browser_storage.h"
#include "app/window_loop.h"
#include "app/window_settings.h"
#include "runtime/audio/audio_system.h"

namespace tw::app {
namespace {

struct BrowserRun {
  explicit BrowserRun(std::unique_ptr<GameApp> a) : app(std::move(a)), run(*app) {}
  std::unique_ptr<GameApp> app;
  WindowRun run;
  double lastStepMs = 0;
  int fpsCap = 60;
  bool consoleDriven = false;
  bool announced = false;
  std::string reply;  // the last console reply, alive until the next call
};

// The page calls back into C through plain functions (the console, refused saves); they reach
// the one running game through this pointer, set once the game has started.
BrowserRun* running = nullptr;

// A page cannot close its own tab: once the game quits (the menu's Exit), its frames stop, its
// saves are copied, and the page shows its closing screen.
void closeGame(BrowserRun& b) {
  // Its sources paused, the game stays silent whatever resumes the page's audio later (a touch
  // on the closing screen counts as the gesture browsers wait for).
  if (auto* audio = b.app->world().system<AudioSystem>()) audio->setPaused(true);
  rememberWindow(*b.app);
  persistSaves();
  emscripten_cancel_main_loop();
  EM_ASM({
    if (Module["twClosed"]) Module["twClosed"]();
  });
}

void browserFrame(void* arg) {
  BrowserRun& b = *static_cast<BrowserRun*>(arg);
  if (b.consoleDriven) {
    // The console's commands run the frames; between commands the canvas keeps showing the
    // state the last one left and the game's clock stands still, as headless.
    if (b.app->closeRequested() || b.app->world().quitRequested()) return closeGame(b);
  } else {
    // requestAnimationFrame follows the display (120 Hz on some phones); the game is tuned per
    // frame for 60, so frames that come early are skipped, as the desktop's cap waits them out.
    const double now = emscripten_get_now();
    const double slackMs = 2.0;
    if (b.lastStepMs > 0 && now - b.lastStepMs < 1000.0 / b.fpsCap - slackMs) return;
    b.lastStepMs = now;
    if (!stepWindow(b.run)) return closeGame(b);
  }
  if (!b.announced) {
    b.announced = true;
    EM_ASM({
      if (Module["twReady"]) Module["twReady"]();
    });
  }
}

}  // namespace

int runInBrowser(std::unique_ptr<GameApp> app, const WindowOptions& options, bool consoleDriven) {
  // The page sizes the canvas and asks for full screen; the window's own settings do not apply.
  app->settings().setWindowFollows(false);
  if (const RenderStatus opened = openGameWindow(*app, options); !opened) {
    std::fprintf(stderr, "treadwing: the page's canvas could not be used (%s)\n", failedText(opened.failure()).c_str());
    return 2;
  }
  // Lives as long as the page: main returns right after this, and the browser keeps calling.
  auto* b = new BrowserRun(std::move(app));
  // The frame rate cap is the one window setting the page follows, at once as on the desktop.
  auto capOf = [](const prefs::UserSettings& s) { return s.frameCap > 0 && s.frameCap < 60 ? s.frameCap : 60; };
  b->fpsCap = capOf(b->app->settings().get());
  b->app->settings().addListener([b, capOf](const prefs::UserSettings& s) { b->fpsCap = capOf(s); });
  b->consoleDriven = consoleDriven;
  running = b;
  reportStorageProblemsTo(*b->app);
  emscripten_set_main_loop_arg(browserFrame, b, 0, false);
  // Without this the page takes main's return for a start that was refused.
  EM_ASM({
    if (Module["twStarted"]) Module["twStarted"]();
  });
  return 0;
}

}  // namespace tw::app

extern "C" {

// One console line, as the headless console takes it; the JSON reply stays valid until the next
// call. Commands that run frames run them on the virtual clock, as a script does on the desktop;
// in a page started with --console nothing else runs frames, so a scenario gives the same
// results here as headless. The page cannot show a frame before the call returns, so only the
// state the call leaves is drawn: a long `wait` costs the game's frames, not as many pictures.
EMSCRIPTEN_KEEPALIVE const char* tw_console_line(const char* line) {
  using tw::app::running;
  if (!running) return "{\"ok\":false,\"error\":\"the game has not started yet\"}";
  tw::app::GameApp& app = *running->app;
  tw::app::Presenter* canvas = app.presenter();
  app.useVirtualClock(true);
  if (canvas) canvas->beginUnseenFrames();
  const std::optional<tw::console::Result> r = app.console().execute(line ? line : "");
  if (canvas) canvas->endUnseenFrames();
  app.useVirtualClock(false);
  running->reply = r ? tw::console::Console::render(*r) : std::string("null");
  return running->reply.c_str();
}

}
