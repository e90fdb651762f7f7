#include "runtime/render/window.h"

#include <cstdlib>
#include <string_view>

#include <SDL2/SDL.h>

#include "runtime/render/gl.h"
#ifdef __EMSCRIPTEN__
#include "runtime/render/browser_gpu.h"
#endif

namespace tw {
namespace {

bool hasDisplay() {
#ifdef __EMSCRIPTEN__
  return true;  // the page's canvas
#endif
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

Failure fail(std::string step) { return {std::move(step), SDL_GetError()}; }

#ifdef __EMSCRIPTEN__
// Browsers give WebGL2, which is GLES 3.0; desktop core profiles are refused.
constexpr int kContextMinor = 0;
constexpr int kContextProfile = SDL_GL_CONTEXT_PROFILE_ES;
constexpr const char* kContextName = "OpenGL ES 3.0 (WebGL2)";
#else
constexpr int kContextMinor = 3;
constexpr int kContextProfile = SDL_GL_CONTEXT_PROFILE_CORE;
constexpr const char* kContextName = "OpenGL 3.3 core";
#endif

}  // namespace

WindowResult Window::open(const WindowConfig& config) {
  if (!hasDisplay()) return WindowResult::failed("open display", "no display found (DISPLAY is not set)");
  return create(config, false);
}

WindowResult Window::openOffscreen(int width, int height) {
  WindowConfig c;
  c.width = width;
  c.height = height;
  c.resizable = false;
  c.vsync = false;
  return create(c, true);
}

WindowResult Window::create(const WindowConfig& config, bool offscreen) {
  if (config.width <= 0 || config.height <= 0 || config.width > 16384 || config.height > 16384)
    return WindowResult::failed("check window size", std::to_string(config.width) + "x" +
                                                         std::to_string(config.height) + " is outside 1..16384");
  std::unique_ptr<Window> w(new Window());
  w->offscreen_ = offscreen;
  w->fpsCap_ = config.fpsCap > 0 ? config.fpsCap : 0;
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    // Without a display SDL's offscreen driver makes a surfaceless EGL context.
    if (offscreen && !hasDisplay()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("initialise SDL video");
    w->ownsVideo_ = true;
  }
  std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!offscreen && (driver == "offscreen" || driver == "dummy"))
    return WindowResult::failed("open display", "SDL found only the '" + std::string(driver) + "' driver");

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kContextMinor);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kContextProfile);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
#ifdef __EMSCRIPTEN__
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
#else
  // The 3D scene has a depth buffer of its own (the renderer's scene target); the window holds
  // only the finished picture and the HUD, which a software rasteriser fills fastest without one.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
#endif
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
#ifdef __EMSCRIPTEN__
  // In a browser the high-DPI flag makes the canvas CSS size x devicePixelRatio: on a phone nine
  // pixels for each one laid out. A software rasteriser cannot fill that many at a playable rate,
  // so there the canvas keeps its CSS size and the browser scales it up; a GPU keeps them all.
  if (browserGpu().software) flags &= ~static_cast<Uint32>(SDL_WINDOW_ALLOW_HIGHDPI);
#endif
  if (offscreen) flags |= SDL_WINDOW_HIDDEN;
  if (config.resizable && !offscreen) flags |= SDL_WINDOW_RESIZABLE;
  if (config.fullscreen && !offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  w->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                config.height, flags);
  if (!w->window_) return fail("create window");
  w->fullscreen_ = config.fullscreen && !offscreen;
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) return fail(std::string("create ") + kContextName + " context");
  if (SDL_GL_MakeCurrent(w->window_, static_cast<SDL_GLContext>(w->context_)) != 0)
    return fail("make OpenGL context current");
  GLint major = 0, minor = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  if (major * 10 + minor < 30 + kContextMinor)
    return WindowResult::failed("check OpenGL version", "got " + std::to_string(major) + "." +
                                                             std::to_string(minor) + ", need " + kContextName);
  w->setVsync(config.vsync);
  w->lastPresent_ = SDL_GetPerformanceCounter();
  return WindowResult(std::move(w));
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Viewport Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

void Window::pollEvents(const std::function<void(const SDL_Event&)>& onEvent) {
  resized_ = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) closeRequested_ = true;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) resized_ = true;
    if (onEvent) onEvent(e);
  }
}

bool Window::toggleFullscreen() {
  if (offscreen_) return false;
  bool next = !fullscreen_;
  if (SDL_SetWindowFullscreen(window_, next ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
  fullscreen_ = next;
  resized_ = true;
  return true;
}

bool Window::setVsync(bool on) { return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0; }

void Window::present() {
  SDL_GL_SwapWindow(window_);
  lastWaitMs_ = 0;
#ifdef __EMSCRIPTEN__
  // The browser shows the frame when the step returns and paces the next one; waiting here
  // would only stall the page (the web main loop keeps the cap).
  lastPresent_ = SDL_GetPerformanceCounter();
  return;
#endif
  if (fpsCap_ > 0) {
    const uint64_t waitStart = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double target = 1.0 / fpsCap_;
    double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - lastPresent_) / frequency;
    if (elapsed < target) SDL_Delay(static_cast<Uint32>((target - elapsed) * 1000.0));
    // Spin the last fraction of a millisecond that SDL_Delay cannot hit.
    while (static_cast<double>(SDL_GetPerformanceCounter() - lastPresent_) / frequency < target) {
    }
    lastWaitMs_ = static_cast<double>(SDL_GetPerformanceCounter() - waitStart) / frequency * 1000.0;
  }
  lastPresent_ = SDL_GetPerformanceCounter();
}

}  // namespace tw
