#pragma once
// Everything that turns a world frame into pixels: a window (visible, or an offscreen context for
// headless screenshots), the 3D renderer, and the HUD drawn with Dear ImGui over it.
#include <filesystem>
#include <memory>
#include <string>

#include "runtime/core/world.h"
#include "runtime/render/window.h"

union SDL_Event;

namespace tw {
class Renderer;
namespace text {
class FontSet;
}
}  // namespace tw

namespace tw::app {

class Presenter {
 public:
  struct Made;
  // A visible window, or the window's or the renderer's step that failed.
  static Result<std::unique_ptr<Presenter>> openWindow(World& world, const WindowConfig& config);
  // A hidden context of the same size, for screenshots of a headless run.
  static Result<std::unique_ptr<Presenter>> openOffscreen(World& world, int width, int height);
  ~Presenter();

  // Window events: input, F11, close and resize. Returns false once the window asks to close.
  bool pollEvents();
  // Before the world's frame: a new UI frame.
  void beginFrame();
  // After the world's frame (which drew the 3D view): the HUD, then the picture is complete.
  void endFrame();
  // A line shown over the game at the top of the screen until cleared with "", in the font of
  // the current language (shaped and joined when it reads from the right).
  void setNotice(std::string line);
  // Draws the world as it stands, without running a frame (for screenshots).
  void redraw();
  // Shows the frame (visible windows only).
  void present();
  // Frames nobody can see: a browser page shows its canvas only once control returns to it, so
  // the frames one console call runs go undrawn (no 3D view, no HUD) until endUnseenFrames,
  // which draws the world as it stands once if any went by. The world runs them as ever.
  void beginUnseenFrames();
  void endUnseenFrames();
  RenderStatus screenshot(const std::filesystem::path& file);
  Window& window() { return *window_; }
  Renderer& renderer() { return *renderer_; }
  // F4: the frame-budget graph over the game. F3 switches the editor view (game/editor).
  void setPerfOverlay(bool on) { perfOverlay_ = on; }
  bool perfOverlay() const { return perfOverlay_; }

 private:
  Presenter(World& world, std::unique_ptr<Window> window);
  RenderStatus init();
  void buildFonts();
  void onEvent(const SDL_Event& e);
  // The UI is laid out on the drawable, also in frames that are not drawn.
  void followDrawableSize();
  void beginDrawing();

  World& world_;
  std::unique_ptr<Window> window_;
  Renderer* renderer_ = nullptr;
  std::unique_ptr<text::FontSet> fonts_;
  bool imguiPlatform_ = false;
  bool imguiStarted_ = false;
  bool frameOpen_ = false;
  bool unseen_ = false;          // between beginUnseenFrames and endUnseenFrames
  bool undrawnFrames_ = false;   // a frame went by undrawn since then
  std::string notice_;
  std::string noticeShaped_;  // notice_ in visual order
  bool perfOverlay_ = false;
};

}  // namespace tw::app
