// The front end played in a real window by real input events: once with the mouse, once with
// the keys only; and F3 switching the editor view. Events go through SDL's queue, as the
// desktop's would.
#include <gtest/gtest.h>

#include <SDL.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/game_app.h"
#include "game/editor/editor_view.h"
#include "runtime/ui/ui_menu.h"
#include "runtime/ui/ui_rect.h"
#include "tests/runtime/core/result_matchers.h"

namespace tw::app {
namespace {

class WindowFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    RunOptions o;
    o.memoryPrefs = true;
    o.scene = "";
    app_ = std::make_unique<GameApp>(o);
    WindowConfig config;
    config.vsync = false;
    const RenderStatus opened = app_->openWindow(config);
    if (!opened) GTEST_SKIP() << "no window: " << failedText(opened.failure());
    app_->useVirtualClock(true);
    ASSERT_TRUE(app_->console().execute("load Splash")->ok);
  }

  World& world() { return app_->world(); }
  std::string scene() { return world().activeScene().name(); }
  int pref(std::string_view key) { return world().service<prefs::IntStore>()->getInt(key); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) app_->runFrame();
  }

  void push(SDL_Event e) {
    e.common.timestamp = SDL_GetTicks();
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  // A left click at the button's centre, in window coordinates.
  void clickOn(std::string_view path) {
    Object* o = world().findPath(path);
    ASSERT_NE(o, nullptr) << path;
    const ScreenRect r = o->getComponent<UiRect>()->screenRect();
    SDL_Event e{};
    e.button.windowID = SDL_GetWindowID(app_->presenter()->window().sdlWindow());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(r.center().x);
    e.button.y = static_cast<int>(r.center().y);
    downThenUp(e, false);
  }
  // The event as a press in one frame and a release in the next.
  void downThenUp(SDL_Event e, bool isKey) {
    for (const bool pressed : {true, false}) {
      if (isKey) {
        e.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = pressed ? SDL_PRESSED : SDL_RELEASED;
      } else {
        e.type = pressed ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.state = pressed ? SDL_PRESSED : SDL_RELEASED;
      }
      push(e);
      frames(1);
    }
  }
  SDL_Event keyEvent(SDL_Keycode key) {
    SDL_Event e{};
    e.key.windowID = SDL_GetWindowID(app_->presenter()->window().sdlWindow());
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    return e;
  }
  void press(SDL_Keycode key) { downThenUp(keyEvent(key), true); }
  // The key held down for `n` frames.
  void hold(SDL_Keycode key, int n) {
    SDL_Event e = keyEvent(key);
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    push(e);
    frames(n);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    push(e);
    frames(1);
  }
  bool shown(std::string_view path) {
    Object* o = world().findPath(path);
    return o && o->activeInHierarchy();
  }
  // The path of the button a panel's key focus is on, empty when none.
  std::string focusOf(std::string_view panel) {
    const UiMenu* menu = world().findPath(panel)->getComponent<UiMenu>();
    return menu && menu->focused ? menu->focused->object().path() : "";
  }
  // The last frame drawn shows the focus frame's colour just outside each edge of the button.
  void expectFocusFrameAround(std::string_view path) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("treadwing_focus_" + std::to_string(::getpid()) + ".png");
    ASSERT_THAT(app_->screenshot(file), Succeeded());
    int w = 0, h = 0, channels = 0;
    unsigned char* rgb = stbi_load(file.string().c_str(), &w, &h, &channels, 3);
    std::filesystem::remove(file);
    ASSERT_NE(rgb, nullptr);
    const ScreenRect r = world().findPath(path)->getComponent<UiRect>()->screenRect();
    const Vec2 c = r.center();
    // The frame is 5 pixels wide at this size, drawn just outside the button.
    const Vec2 outside[] = {{c.x, r.min.y - 2.5f}, {c.x, r.max.y + 2.5f}, {r.min.x - 2.5f, c.y}, {r.max.x + 2.5f, c.y}};
    for (const Vec2 p : outside) {
      const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
      ASSERT_TRUE(x >= 0 && y >= 0 && x < w && y < h) << path;
      const unsigned char* px = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
      EXPECT_TRUE(px[0] > 230 && px[1] > 190 && px[1] < 240 && px[2] < 110)
          << path << " at " << x << "," << y << ": " << int(px[0]) << " " << int(px[1]) << " " << int(px[2]);
    }
    stbi_image_free(rgb);
  }
  // Runs frames until `ready` holds: at least `minFrames`, or a minute of the wall clock, since a
  // window's game time follows the real clock and a loaded machine runs its frames at any pace.
  template <typename Ready>
  bool runUntil(Ready ready, int minFrames = 600) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; !ready() && (i < minFrames || std::chrono::steady_clock::now() - start < std::chrono::seconds(60)); ++i)
      frames(1);
    return ready();
  }
  void waitFor(std::string_view name) {
    runUntil([&] { return scene() == name; });
    ASSERT_EQ(scene(), name);
    frames(2);  // the new screen's start-up has run
  }
  // The ads answer on the wall clock: on a busy machine an interstitial can be ready, and shown,
  // where on a quiet one it is still loading. Whatever full-screen ad the game put up by itself
  // is closed the way a player with keys closes it, once its countdown allows.
  void closeAnyAdByKeys() {
    for (int i = 0; i < 30 && !shown("/AdsOverlay/AdScreen"); ++i) frames(1);
    for (int i = 0; i < 20 && shown("/AdsOverlay/AdScreen"); ++i) {
      frames(60);
      // An ad that went by itself meanwhile leaves the level under the key: Escape would pause it.
      if (shown("/AdsOverlay/AdScreen")) press(SDLK_ESCAPE);
    }
    ASSERT_FALSE(shown("/AdsOverlay/AdScreen"));
    frames(2);
  }

  // A window opening on the same display takes the keyboard focus, and a level pauses when its
  // window loses it, as it should: a failure says so, since it looks like a stray key.
  std::string focusNote() {
    if (SDL_GetKeyboardFocus() == app_->presenter()->window().sdlWindow()) return "";
    return "; the window has lost the keyboard focus (another window on this display?), and that pauses a level";
  }

  std::unique_ptr<GameApp> app_;
};

TEST_F(WindowFlow, TheMouseTakesThePlayerFromTheMenuIntoACareerAndAFreeDrive) {
  clickOn("/MainMenu/Play");
  waitFor("ChooseTank");
  clickOn("/UI/Right");
  clickOn("/UI/Right");
  EXPECT_EQ(pref("UserCar"), 2);
  clickOn("/UI/Next");
  waitFor("ChooseMode");
  clickOn("/UI/Career");
  waitFor("Loading");
  waitFor("CareerMode");
  EXPECT_EQ(pref("CareerMode"), 1);
  EXPECT_TRUE(world().findPath("/ChooseLevelCanvas")->activeInHierarchy());

  ASSERT_TRUE(app_->console().execute("load Splash")->ok);
  clickOn("/MainMenu/Play");
  waitFor("ChooseTank");
  clickOn("/UI/Left");
  EXPECT_EQ(pref("UserCar"), 2);
  clickOn("/UI/Next");
  waitFor("ChooseMode");
  clickOn("/UI/Free");
  waitFor("Main");
  EXPECT_EQ(pref("CareerMode"), 0);
  EXPECT_TRUE(world().findPath("/Tanks/TankC")->activeInHierarchy());
}

TEST_F(WindowFlow, TheKeysAloneDoTheSame) {
  press(SDLK_DOWN);  // shows the focus on Play
  press(SDLK_RETURN);
  waitFor("ChooseTank");
  press(SDLK_RIGHT);  // focus on the left arrow
  press(SDLK_RIGHT);  // on the right arrow
  press(SDLK_RETURN);
  press(SDLK_RETURN);
  EXPECT_EQ(pref("UserCar"), 2);
  press(SDLK_DOWN);  // Next, below the right arrow
  press(SDLK_RETURN);
  waitFor("ChooseMode");
  press(SDLK_RIGHT);  // the career button comes first
  press(SDLK_RETURN);
  waitFor("CareerMode");
  EXPECT_EQ(pref("CareerMode"), 1);
  EXPECT_EQ(pref("UserCar"), 2);

  // Back to the menu the way the level's own buttons leave it: the world running again.
  world().setTimeScale(1.0);
  ASSERT_TRUE(app_->console().execute("load Splash")->ok);
  press(SDLK_DOWN);
  press(SDLK_RETURN);
  waitFor("ChooseTank");
  press(SDLK_ESCAPE);  // back to the menu
  waitFor("Splash");
  press(SDLK_ESCAPE);  // the exit confirmation, three seconds later
  frames(200);
  EXPECT_TRUE(world().findPath("/ExitC")->activeInHierarchy());
  press(SDLK_DOWN);  // focus on Yes
  press(SDLK_RETURN);
  EXPECT_TRUE(world().quitRequested());
}

// A free run with the keys alone: the menu, the tank and mode choice, a drive, the out-of-fuel
// panel with the rewarded video it asks for, the pause panel's HOME with its interstitial, and
// the menu again. Only the fuel left is set by the console, to reach the empty tank sooner.
TEST_F(WindowFlow, TheKeysAloneDriveAFreeRunThroughItsPanelsAndAdsBackToTheMenu) {
  press(SDLK_DOWN);  // the focus on Play
  press(SDLK_RETURN);
  waitFor("ChooseTank");
  press(SDLK_RIGHT);  // the focus on the left arrow
  press(SDLK_RIGHT);  // on the right arrow
  press(SDLK_DOWN);   // on Next
  press(SDLK_RETURN);
  waitFor("ChooseMode");
  press(SDLK_RIGHT);  // the focus on the career button
  press(SDLK_RIGHT);  // on free roam
  press(SDLK_RETURN);
  waitFor("Main");
  EXPECT_EQ(pref("CareerMode"), 0);
  closeAnyAdByKeys();

  // A drive on the gas key.
  Object* tank = nullptr;
  world().forEachObject([&](Object& o) {
    if (o.tag() == "PlayerCar" && o.activeInHierarchy()) tank = &o;
    return tank == nullptr;
  });
  ASSERT_NE(tank, nullptr);
  const Vec3 start = tank->transform().position();
  // Held until the tank has gone 3 m: a slow machine (the sanitizer build under load) runs fewer
  // game seconds in a given number of frames.
  const auto driven = [&] { return glm::length(tank->transform().position() - start); };
  for (int i = 0; i < 10 && driven() <= 3.0f; ++i) hold(SDLK_w, 60);
  EXPECT_GT(driven(), 3.0f) << focusNote();

  // The tank runs dry: the panel freezes the world and has the keys.
  // The last second of fuel runs on the game clock, which an interstitial the ads put up on their
  // own wall-clock timer holds still until it is closed.
  ASSERT_TRUE(app_->console().execute("set tag:MainCamera playarea.TimeS 1")->ok);
  runUntil([&] {
    if (shown("/AdsOverlay/AdScreen")) closeAnyAdByKeys();
    return shown("/LowFuelAlert");
  }, 120);
  const UiMenu* keysAt = topMenu(world());
  ASSERT_TRUE(shown("/LowFuelAlert")) << "time scale " << world().time().timeScale << ", keys at "
                                      << (keysAt ? keysAt->object().path() : "no panel") << focusNote();
  EXPECT_EQ(world().time().timeScale, 0.0);
  press(SDLK_UP);  // the focus on HOME
  press(SDLK_UP);  // on DOUBLE, drawn above the panel
  EXPECT_EQ(focusOf("/LowFuelAlert"), "/FuelCanvas/DoubleFuelButton");
  expectFocusFrameAround("/FuelCanvas/DoubleFuelButton");

  // DOUBLE plays a rewarded video; Escape closes it once its countdown is over.
  press(SDLK_RETURN);
  frames(2);
  ASSERT_TRUE(shown("/AdsOverlay/AdScreen"));
  press(SDLK_ESCAPE);
  EXPECT_TRUE(shown("/AdsOverlay/AdScreen"));
  frames(5 * 60);
  press(SDLK_ESCAPE);
  frames(2);
  EXPECT_FALSE(shown("/AdsOverlay/AdScreen"));
  EXPECT_FALSE(shown("/LowFuelAlert"));
  EXPECT_EQ(world().time().timeScale, 1.0);
  EXPECT_EQ(pref("Fuel"), 0);  // the reward was paid
  EXPECT_GT(app_->console().execute("get tag:MainCamera playarea.TimeS")->value->get<int>(), 500);

  // Escape pauses; the arrows go to HOME, whose interstitial closes by keys, then the menu. The
  // ads run on the wall clock: on a busy machine the video's close is still settling for a few
  // frames, so the pause is asked for once the level runs on its own again.
  closeAnyAdByKeys();
  press(SDLK_ESCAPE);
  runUntil([&] { return shown("/Pause"); }, 30);
  const UiMenu* keysWentTo = topMenu(world());
  ASSERT_TRUE(shown("/Pause")) << "the keys went to " << (keysWentTo ? keysWentTo->object().path() : "no panel")
                               << focusNote();
  press(SDLK_DOWN);  // the focus on RESUME
  press(SDLK_RIGHT);
  press(SDLK_RIGHT);
  EXPECT_EQ(focusOf("/Pause"), "/Pause/Panel/HomeButton");
  press(SDLK_RETURN);
  frames(2);
  ASSERT_TRUE(shown("/AdsOverlay/AdScreen"));
  frames(5 * 60);
  press(SDLK_RETURN);  // the focus on the X
  expectFocusFrameAround("/AdsOverlay/AdScreen/Close");
  press(SDLK_RETURN);
  // A slow machine (the sanitizer build under load) may still be counting down: Enter again.
  for (int i = 0; i < 10 && shown("/AdsOverlay/AdScreen"); ++i) {
    frames(60);
    press(SDLK_RETURN);
  }
  waitFor("Splash");
  EXPECT_FALSE(shown("/AdsOverlay/AdScreen"));
  EXPECT_EQ(world().time().timeScale, 1.0);
}

// The window's own keys leave the ones a level binds to the level: F2 on the pause panel opens the
// level select, and the frame-budget graph has a key of its own.
TEST_F(WindowFlow, F2ReachesTheLevelAndF4SwitchesTheFrameBudgetGraph) {
  ASSERT_TRUE(app_->console().execute("prefs set CareerMode 1")->ok);
  ASSERT_TRUE(app_->console().execute("prefs set ParkingPlace 1")->ok);
  ASSERT_TRUE(app_->console().execute("load CareerMode")->ok);
  frames(2);
  press(SDLK_RETURN);  // the target panel's OK
  press(SDLK_ESCAPE);  // pause
  ASSERT_TRUE(shown("/Pause")) << focusNote();
  press(SDLK_F2);
  frames(2);
  EXPECT_TRUE(shown("/ChooseLevelCanvas"));
  EXPECT_FALSE(app_->presenter()->perfOverlay());
  press(SDLK_F4);
  EXPECT_TRUE(app_->presenter()->perfOverlay());
  press(SDLK_F4);
  EXPECT_FALSE(app_->presenter()->perfOverlay());
}

TEST_F(WindowFlow, F3SwitchesTheEditorViewOnAndOff) {
  const auto* view = world().system<game::EditorView>();
  ASSERT_NE(view, nullptr);
  press(SDLK_F3);
  EXPECT_TRUE(view->on());
  press(SDLK_F3);
  EXPECT_FALSE(view->on());
}

}  // namespace
}  // namespace tw::app
