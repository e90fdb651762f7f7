// The tank choice, the mode choice and the loading screen.
#include "front_end_fixture.h"
#include "game/ads/vantor_demo_script.h"
#include "game/frontend/choose_tank.h"
#include "game/frontend/loading.h"

namespace tw::game {
namespace {

using Selection = FrontEnd;

TEST_F(Selection, TheTankChoiceWrapsBothWaysAndStoresEveryStep) {
  setPref("UserCar", 1);
  load("ChooseTank");
  EXPECT_EQ(pref("UserCar"), 0);  // every visit starts at tank 0
  const struct {
    const char* button;
    int tank;
  } steps[] = {{"Left", 2}, {"Right", 0}, {"Right", 1}, {"Right", 2}, {"Right", 0}};
  const char* models[] = {"/RotateTank/TankA", "/RotateTank/TankB", "/RotateTank/TankC"};
  for (const auto& s : steps) {
    click(std::string("/UI/") + s.button);
    EXPECT_EQ(pref("UserCar"), s.tank);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(shown(models[i]), i == s.tank) << s.button << " " << i;
  }
  // Leaving and coming back starts again at 0.
  click("/UI/Back");
  frames(1);
  EXPECT_EQ(scene(), "Splash");
  load("ChooseTank");
  EXPECT_EQ(pref("UserCar"), 0);
}

TEST_F(Selection, TheStandTurnsTwentyDegreesASecond) {
  load("ChooseTank");
  const float before = at("/RotateTank").transform().euler().y;
  wait(1.0);
  const float turned = std::fmod(at("/RotateTank").transform().euler().y - before + 360.0f, 360.0f);
  EXPECT_NEAR(turned, 20.0f, 0.5f);
}

TEST_F(Selection, EachModeButtonStoresItsModeAndLoadsItsScene) {
  const struct {
    const char* button;
    int mode;
    const char* scene;
  } modes[] = {{"Free", 0, "Main"}, {"Career", 1, "CareerMode"}};
  for (const auto& m : modes) {
    SCOPED_TRACE(m.button);
    load("ChooseMode");
    click(std::string("/UI/") + m.button);
    EXPECT_EQ(pref("CareerMode"), m.mode);
    EXPECT_EQ(pref("SelectLevelClick"), m.mode);
    frames(1);
    EXPECT_EQ(scene(), "Loading");
    wait(3.0);
    EXPECT_EQ(scene(), m.scene);
  }
}

// The ad manager's object comes with the menu and serves the whole run: the copies in the mode
// scenes remove themselves, so one "Add" is alive wherever the player goes.
TEST_F(Selection, TheMenusAdManagerIsTheOneAliveInEveryModeScene) {
  auto adObjects = [&] {
    int n = 0;
    world().forEachObject([&](Object& o) {
      n += o.name() == "Add" && !o.markedForRemoval();
      return true;
    });
    return n;
  };
  load("Splash");
  ASSERT_EQ(adObjects(), 1);
  const VantorDemoScript* menus = VantorDemoScript::shared(world()).instance.get();
  ASSERT_NE(menus, nullptr);
  EXPECT_EQ(&menus->object(), world().findPath("/Add"));
  setPref("ParkingPlace", 1);
  for (const auto& [mode, scene] : {std::pair{1, "CareerMode"}, std::pair{0, "Main"}}) {
    setPref("CareerMode", mode);
    load(scene);
    frames(1);  // the copy's removal lands at the end of a frame
    EXPECT_EQ(adObjects(), 1) << scene;
    EXPECT_EQ(VantorDemoScript::shared(world()).instance.get(), menus) << scene;
    EXPECT_EQ(world().findPath("/Add"), &menus->object()) << scene;
  }
}

TEST_F(Selection, TheLoadingCounterShowsWholePercentsAndHoldsTheSwitchForAtLeastASecond) {
  setPref("CareerMode", 0);
  load("Loading");
  Loading& loading = component<Loading>("/UI");
  const double start = world().time().gameTime;
  int lastShown = 0;
  while (scene() == "Loading") {
    frames(1);
    if (scene() != "Loading") break;
    const std::string t = text("/UI/Counter");
    ASSERT_EQ(t.find('.'), std::string::npos) << t;
    const int n = std::stoi(t);
    EXPECT_GE(n, lastShown);
    lastShown = n;
    EXPECT_FLOAT_EQ(component<UiImage>("/UI/Bar/Fill").fillAmount(), loading.COUNTER / 100.0f);
    EXPECT_EQ(component<UiImage>("/UI/Bar/Fill").fillAmount() >= 1.0f, t == "100%");
    ASSERT_LT(world().time().gameTime - start, 10.0) << "the load never switched";
  }
  // The hundredth step allows the switch, and a finished load takes over at the end of that
  // same frame: the last frame seen on this screen shows 99%.
  EXPECT_EQ(lastShown, 99);
  EXPECT_GE(world().time().gameTime - start, 1.0);
  EXPECT_EQ(scene(), "Main");
}

TEST(PercentText, IsTheCounterInItsShortestFormWithAPercentSign) {
  const struct {
    float counter;
    const char* text;
  } cases[] = {{0, "0%"}, {1, "1%"}, {42, "42%"}, {100, "100%"}};
  for (const auto& c : cases) EXPECT_EQ(percentText(c.counter), c.text);
}

}  // namespace
}  // namespace tw::game
