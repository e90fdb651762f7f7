// The front end played in a real window by real input events: once with the mouse, once with
// the keys only; and F3 switching the editor view. Events go through SDL's queue, as the
// desktop's would.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "app/game_app.h"
#include "game/editor/editor_view.h"
#include "runtime/ui/ui_rect.h"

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
    const std::string error = app_->openWindow(config);
    if (!error.empty()) GTEST_SKIP() << "no window: " << error;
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
  void press(SDL_Keycode key) {
    SDL_Event e{};
    e.key.windowID = SDL_GetWindowID(app_->presenter()->window().sdlWindow());
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    downThenUp(e, true);
  }
  void waitFor(std::string_view name) {
    for (int i = 0; i < 600 && scene() != name; ++i) frames(1);
    ASSERT_EQ(scene(), name);
    frames(2);  // the new screen's start-up has run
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
