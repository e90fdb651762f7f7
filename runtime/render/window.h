#pragma once
// The desktop window and its OpenGL 3.3 core context (SDL2), or an offscreen context of the
// same kind for headless screenshots. RAII: the context and window go with the object.
//
// A frame with a window:  window.pollEvents(...)  ->  world.runFrame(dt)  (the Renderer draws
// at the render step)  ->  optional renderer.screenshot(...)  ->  window.present().
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/render/render_status.h"
#include "runtime/render/visibility_system.h"

union SDL_Event;
struct SDL_Window;

namespace tw {

struct WindowConfig {
  std::string title;         // the application names its window
  int width = 1280;         // window size in screen units (the drawable may be larger on HiDPI)
  int height = 720;
  bool fullscreen = false;  // desktop-sized borderless
  bool resizable = true;
  bool vsync = true;
  int fpsCap = 0;           // frames per second present() waits down to; 0: no cap
};

class Window;

using WindowResult = Result<std::unique_ptr<Window>>;

class Window {
 public:
  // A visible window. With no display to open, fails at step "open display"; the caller should
  // suggest --headless, or running under `xvfb-run -a`.
  static WindowResult open(const WindowConfig& config);
  // A hidden context for drawing and screenshots without showing anything: a hidden window
  // when a display exists (e.g. Xvfb), else SDL's EGL offscreen driver.
  static WindowResult openOffscreen(int width, int height);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Pixels of the GL drawable (HiDPI aware): what the Renderer's viewport should be.
  Viewport drawableSize() const;
  bool offscreen() const { return offscreen_; }

  // Handles close requests and resizes, and hands every event on (input devices read them).
  void pollEvents(const std::function<void(const SDL_Event&)>& onEvent = {});
  bool closeRequested() const { return closeRequested_; }
  bool resizedSinceLastPoll() const { return resized_; }

  [[nodiscard]] bool toggleFullscreen();
  bool fullscreen() const { return fullscreen_; }
  // Vsync may be refused (Xvfb refuses it); the FPS cap still holds.
  bool setVsync(bool on);
  void setFpsCap(int fps) { fpsCap_ = fps > 0 ? fps : 0; }

  // Shows the frame, then waits out the rest of the frame time if an FPS cap is set.
  void present();
  // How long the last present() waited for the cap, in milliseconds (not work: the frame budget
  // keeps it apart from the swap).
  double lastWaitMs() const { return lastWaitMs_; }

  // For the UI layer's platform binding.
  SDL_Window* sdlWindow() const { return window_; }
  void* glContext() const { return context_; }

 private:
  Window() = default;
  static WindowResult create(const WindowConfig& config, bool offscreen);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  bool ownsVideo_ = false;   // SDL video subsystem initialised by us
  bool offscreen_ = false;
  bool fullscreen_ = false;
  bool closeRequested_ = false;
  bool resized_ = false;
  int fpsCap_ = 0;
  uint64_t lastPresent_ = 0;
  double lastWaitMs_ = 0;
};

}  // namespace tw
