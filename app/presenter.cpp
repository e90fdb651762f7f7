/*
 * Owns the window and the ImGui context, and hands the renderer to the world as a system. A normal
 * frame goes pollEvents, beginFrame, the world's own frame, endFrame, present. beginFrame opens an
 * ImGui frame and endFrame closes it, with frameOpen_ telling the second whether the first did so.
 * Between beginUnseenFrames and endUnseenFrames no ImGui frame is opened, and a single redraw at
 * the end catches up.
 */
#include "app/presenter.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <cfloat>
#include <cmath>

#include "app/editor_labels.h"
#include "app/perf_overlay.h"
#include "game/editor/editor_view.h"
#include "kits/localization/localization.h"
#include "runtime/input/input_state.h"
#include "runtime/input/input_system.h"
#include "runtime/input/sdl_input.h"
#include "runtime/render/renderer.h"
#include "runtime/text/font_set.h"
#include "runtime/text/shape_for_display.h"
#include "runtime/ui/ui_renderer.h"
#include "runtime/ui/ui_viewport.h"

namespace tw::app {

Presenter::Presenter(World& world, std::unique_ptr<Window> window) : world_(world), window_(std::move(window)) {}

// The backends go before the ImGui context they are attached to, and window_ is destroyed after
// this body, so the GL context still exists here. After an init that failed early there is nothing
// to shut down.
Presenter::~Presenter() {
  if (imguiStarted_) {
    ImGui_ImplOpenGL3_Shutdown();
    if (imguiPlatform_) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
  }
}

Result<std::unique_ptr<Presenter>> Presenter::openWindow(World& world, const WindowConfig& config) {
  WindowResult w = Window::open(config);
  if (!w) return w.failure();
  std::unique_ptr<Presenter> p(new Presenter(world, std::move(w).value()));
  // Set before init, which reads it to decide whether to start the SDL backend. The offscreen path
  // leaves it false, and beginDrawing then fills in ImGui's size and time itself.
  p->imguiPlatform_ = true;
  if (const RenderStatus started = p->init(); !started) return started.failure();
  return Result<std::unique_ptr<Presenter>>(std::move(p));
}

Result<std::unique_ptr<Presenter>> Presenter::openOffscreen(World& world, int width, int height) {
  WindowResult w = Window::openOffscreen(width, height);
  if (!w) return w.failure();
  std::unique_ptr<Presenter> p(new Presenter(world, std::move(w).value()));
  if (const RenderStatus started = p->init(); !started) return started.failure();
  return Result<std::unique_ptr<Presenter>>(std::move(p));
}

RenderStatus Presenter::init() {
  if (!world_.system<VisibilitySystem>()) world_.addSystem(std::make_unique<VisibilitySystem>());
  RendererResult made = Renderer::create(world_);
  if (!made) return made.failure();
  // The world takes the renderer over; renderer_ only points at it.
  renderer_ = &world_.addSystem(std::move(made).value());
  renderer_->setViewport(window_->drawableSize());

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini next to the player's files
  if (imguiPlatform_) ImGui_ImplSDL2_InitForOpenGL(window_->sdlWindow(), window_->glContext());
#ifdef __EMSCRIPTEN__
  ImGui_ImplOpenGL3_Init("#version 300 es");  // WebGL2
#else
  ImGui_ImplOpenGL3_Init("#version 330 core");
#endif
  // Set once the backends are started, so that a return above leaves the destructor nothing to
  // undo.
  imguiStarted_ = true;
  buildFonts();
  return {};
}

// Font trouble is logged and does not stop the start. Without a Localization system the set is
// built from an empty collection of texts.
void Presenter::buildFonts() {
  text::TextsByCulture texts;
  if (auto* loc = world_.system<loc::Localization>()) texts = loc->textsByCulture();
  fonts_ = std::make_unique<text::FontSet>();
  text::FontSetBuildResult r = fonts_->build(*ImGui::GetIO().Fonts, 40.0f, texts);
  if (!r.ok()) world_.log().error("fonts: " + r.error);
  for (const std::string& p : r.problems) world_.log().warning("fonts: " + p);
}

// ImGui sees the event first. The first press of F11, F4 or F3 ends here and does not reach
// InputState; their releases and key repeats go on to it.
void Presenter::onEvent(const SDL_Event& e) {
  if (imguiPlatform_) ImGui_ImplSDL2_ProcessEvent(&e);
  if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
    if (!window_->toggleFullscreen()) world_.log().warning("full screen could not be toggled");
    return;
  }
  // The frame-budget graph keeps off the keys the levels bind (F2 is their level select).
  if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F4 && !e.key.repeat) {
    perfOverlay_ = !perfOverlay_;
    return;
  }
  if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F3 && !e.key.repeat) {
    if (auto* view = world_.system<game::EditorView>()) view->setOn(world_, !view->on());
    return;
  }
  // Play stops while the player is in another window: the level's own pause button, when the
  // screen has one that can be pressed now.
  if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
    if (Button* pause = findButton(world_, "PauseButton"); pause && pause->canBeUsed()) pause->click();
  if (auto* input = world_.service<InputState>()) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_->sdlWindow(), &ww, &wh);
    const Viewport d = window_->drawableSize();
    SdlInputConfig config;
    // Both sizes are passed because SDL reports the mouse in window points while the UI is laid
    // out in drawable pixels.
    config.windowSize = Vec2(static_cast<float>(ww), static_cast<float>(wh));
    config.drawableSize = Vec2(static_cast<float>(d.width), static_cast<float>(d.height));
    applySdlEvent(e, *input, config);
  }
}

bool Presenter::pollEvents() {
  if (window_->offscreen()) return true;
  window_->pollEvents([this](const SDL_Event& e) { onEvent(e); });
  // Checked after the queue is drained, so several resize events in one poll cost one viewport
  // change.
  if (window_->resizedSinceLastPoll()) renderer_->setViewport(window_->drawableSize());
  return !window_->closeRequested();
}

void Presenter::followDrawableSize() {
  const Viewport d = window_->drawableSize();
  if (auto* vp = world_.service<UiViewport>()) vp->size = Vec2(static_cast<float>(d.width), static_cast<float>(d.height));
}

void Presenter::beginFrame() {
  if (unseen_) {
    // The world still runs this frame, and its UI layout needs the current size. With no ImGui
    // frame opened, endFrame returns at once.
    followDrawableSize();
    undrawnFrames_ = true;
    return;
  }
  beginDrawing();
}

void Presenter::beginDrawing() {
  followDrawableSize();
  const Viewport d = window_->drawableSize();
  ImGui_ImplOpenGL3_NewFrame();
  if (imguiPlatform_) {
    ImGui_ImplSDL2_NewFrame();
#ifdef __EMSCRIPTEN__
    // A browser coarsens its clock (to 0.1 ms or more), and the console's `wait` runs frames back
    // to back: two of them can read the same time, and ImGui aborts on a frame that took none.
    if (!(ImGui::GetIO().DeltaTime > 0.0f)) ImGui::GetIO().DeltaTime = 1e-4f;
#endif
    // The game lays out and draws in drawable pixels. Where those are denser than the window's
    // points (a phone's browser at its device pixel ratio), ImGui would scale everything up once
    // more: it is told the drawable is its display, and the pointer is moved to match.
    ImGuiIO& io = ImGui::GetIO();
    // With a 400x800 window at scale 3, the display becomes 1200x2400 at scale 1 and a pointer at
    // (100, 50) moves to (300, 150). This has to happen before ImGui::NewFrame, which takes up
    // these values.
    if (io.DisplaySize.x > 0 && io.DisplaySize.y > 0 &&
        (io.DisplayFramebufferScale.x != 1.0f || io.DisplayFramebufferScale.y != 1.0f)) {
      const ImVec2 scale = io.DisplayFramebufferScale;
      io.DisplaySize = ImVec2(static_cast<float>(d.width), static_cast<float>(d.height));
      io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
      // ImGui marks an absent mouse with -FLT_MAX, which must not be scaled.
      if (io.MousePos.x > -FLT_MAX / 2) io.MousePos = ImVec2(io.MousePos.x * scale.x, io.MousePos.y * scale.y);
    }
  } else {
    // No platform backend runs offscreen, so size and time are set by hand; the fixed step keeps
    // ImGui's time independent of the clock.
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(d.width), static_cast<float>(d.height));
    io.DeltaTime = 1.0f / 60.0f;
  }
  ImGui::NewFrame();
  frameOpen_ = true;
}

void Presenter::endFrame() {
  // Covers frames begun while unseen: ImGui::Render without a NewFrame would be an error.
  if (!frameOpen_) return;
  frameOpen_ = false;
  UiDrawSettings settings;
  settings.fonts = fonts_.get();
  if (auto* loc = world_.system<loc::Localization>()) settings.language = loc->language();
  Renderer* r = renderer_;
  // Captures the renderer pointer by value, so the callback does not depend on this function's
  // locals. The GL texture number travels inside ImGui's opaque texture id.
  settings.textureFor = [r](std::string_view name) {
    return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(r->texture(std::string(name))));
  };
  const Viewport d = window_->drawableSize();
  // Copied because settings is moved into the UiRenderer below, while the notice still needs the
  // language.
  const std::string language = settings.language;
  const Vec2 screen(static_cast<float>(d.width), static_cast<float>(d.height));
  // Under the HUD: the labels belong to the world view.
  if (const auto* view = world_.system<game::EditorView>(); view && view->on())
    drawEditorLabels(view->lines(), renderer_->viewProjection(), screen, screen.y / 720.0f, *ImGui::GetBackgroundDrawList());
  UiRenderer(std::move(settings))
      .draw(world_, *ImGui::GetForegroundDrawList(), Vec2(static_cast<float>(d.width), static_cast<float>(d.height)));
  // Added to the same foreground list after the HUD, so the notice covers it. The frame-budget
  // graph is an ordinary ImGui window and lies beneath that list.
  if (!noticeShaped_.empty()) {
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    ImFont* font = fonts_ ? fonts_->forLanguage(language) : nullptr;
    if (!font) font = ImGui::GetFont();
    // Sized against a picture 720 high: 22 pixels there, 33 at 1080, times the language's own font
    // scale.
    const float px = 22.0f * static_cast<float>(d.height) / 720.0f * (fonts_ ? fonts_->scaleFor(language) : 1.0f);
    const char* line = noticeShaped_.c_str();
    const ImVec2 size = font->CalcTextSizeA(px, FLT_MAX, 0.0f, line);
    const ImVec2 at(std::floor((static_cast<float>(d.width) - size.x) * 0.5f),
                    std::floor(static_cast<float>(d.height) * 0.22f));  // below the top buttons
    list.AddRectFilled(ImVec2(at.x - 12, at.y - 8), ImVec2(at.x + size.x + 12, at.y + size.y + 8), IM_COL32(120, 0, 0, 220), 6.0f);
    list.AddText(font, px, at, IM_COL32(255, 255, 255, 255), line);
  }
  if (perfOverlay_) drawPerfOverlay(world_.frameTimings(), static_cast<float>(d.height) / 720.0f);
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void Presenter::setNotice(std::string line) {
  // An unchanged line returns early, so a caller may set it every frame without shaping it again.
  if (line == notice_) return;
  notice_ = std::move(line);
  noticeShaped_ = text::shapeForDisplay(notice_).utf8;
}

// Draws even while unseen_ is set. Don't call it between beginFrame and endFrame, as it opens an
// ImGui frame of its own. Clearing undrawnFrames_ records that the picture has caught up.
void Presenter::redraw() {
  beginDrawing();
  renderer_->render(world_);
  endFrame();
  undrawnFrames_ = false;
}

void Presenter::present() {
  if (!unseen_ && !window_->offscreen()) window_->present();
}

void Presenter::beginUnseenFrames() {
  unseen_ = true;
  renderer_->setDrawsEachFrame(false);
}

void Presenter::endUnseenFrames() {
  if (!unseen_) return;
  // Cleared before the redraw, since present does nothing while it is set.
  unseen_ = false;
  renderer_->setDrawsEachFrame(true);
  // No frame went by undrawn, so the picture already shown still holds.
  if (!undrawnFrames_) return;
  redraw();
  present();
}

RenderStatus Presenter::screenshot(const std::filesystem::path& file) { return renderer_->screenshot(file); }

}  // namespace tw::app
