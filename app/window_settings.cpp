/*
 * Carries settings to the SDL window and the window's geometry back into the settings.
 * followSettings places the window and registers a listener for later changes; rememberWindow
 * reads the size and position into a copy and stores it if it differs. Both return at once when
 * the app has no presenter.
 */
#include "app/window_settings.h"

#include <SDL.h>

#include <algorithm>

namespace tw::app {

void followSettings(GameApp& app) {
  Presenter* p = app.presenter();
  if (!p) return;
  const prefs::UserSettings& s = app.settings().get();
  if (s.windowX && s.windowY && !p->window().fullscreen())
    SDL_SetWindowPosition(p->window().sdlWindow(), *s.windowX, *s.windowY);
  app.settings().addListener([&app](const prefs::UserSettings& now) {
    Presenter* presenter = app.presenter();
    if (!presenter) return;
    Window& w = presenter->window();
    // Runs before the size check, so a change that leaves full screen also gets its windowed size
    // in this call.
    if (now.fullscreen != w.fullscreen() && !w.toggleFullscreen())
      app.world().log().warning("full screen could not be switched");
    if (!w.fullscreen()) {
      int cw = 0, ch = 0;
      SDL_GetWindowSize(w.sdlWindow(), &cw, &ch);
      if (cw != now.width || ch != now.height) SDL_SetWindowSize(w.sdlWindow(), now.width, now.height);
    }
    w.setVsync(now.vsync);
    w.setFpsCap(std::min(now.frameCap > 0 ? now.frameCap : 60, 60));
  });
}

void rememberWindow(GameApp& app) {
  Presenter* p = app.presenter();
  if (!p || p->window().offscreen() || p->window().fullscreen()) return;
  prefs::UserSettings s = app.settings().get();
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(p->window().sdlWindow(), &x, &y);
  SDL_GetWindowSize(p->window().sdlWindow(), &w, &h);
  s.windowX = x;
  s.windowY = y;
  // A window shrunk to 500 pixels wide is stored as 640.
  s.width = std::clamp(w, 640, 7680);
  s.height = std::clamp(h, 360, 4320);
  if (!(s == app.settings().get())) (void)app.settings().set(s, prefs::SettingsService::Change::Automatic);
}

}  // namespace tw::app
