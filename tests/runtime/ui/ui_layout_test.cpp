#include <gtest/gtest.h>

#include "runtime/ui/ui_pointer_router.h"
#include "tests/runtime/ui/ui_test_scene.h"

namespace tw {
namespace {

void expectRect(const ScreenRect& r, Vec2 min, Vec2 max, const std::string& what) {
  EXPECT_NEAR(r.min.x, min.x, 0.05f) << what;
  EXPECT_NEAR(r.min.y, min.y, 0.05f) << what;
  EXPECT_NEAR(r.max.x, max.x, 0.05f) << what;
  EXPECT_NEAR(r.max.y, max.y, 0.05f) << what;
}

TEST(UiLayout, AnchorsPivotsAndParentsAtTwoScreenSizes) {
  test::UiTestScene s;
  // Top-right corner badge, 10 units in from both edges.
  Object& badge = s.world.createObject("Badge", s.hud);
  UiRect& b = badge.addComponent<UiRect>();
  b.anchorMin = b.anchorMax = b.pivot = {1, 1};
  b.size = {100, 50};
  b.setAnchoredPosition({-10, -10});
  // A bar stretched along the bottom, inset 20 at each side, 80 tall, 20 up.
  Object& bar = s.world.createObject("Bar", s.hud);
  UiRect& r = bar.addComponent<UiRect>();
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 0};
  r.pivot = {0.5f, 0};
  r.size = {-40, 80};
  r.setAnchoredPosition({0, 20});
  // A dot in the badge's bottom-left corner: laid out on the badge, not the canvas.
  Object& dot = s.world.createObject("Dot", &badge);
  UiRect& d = dot.addComponent<UiRect>();
  d.anchorMin = d.anchorMax = d.pivot = {0, 0};
  d.size = {10, 10};

  struct Case {
    Vec2 screen;
    Vec2 badgeMin, badgeMax, barMin, barMax, dotMin, dotMax;
  };
  // 1920x720: width and height blended half and half in log space: scale sqrt(1.5).
  const float k = std::sqrt(1.5f);
  const Case cases[] = {
      {{1280, 720}, {1170, 10}, {1270, 60}, {20, 620}, {1260, 700}, {1170, 50}, {1180, 60}},
      {{2560, 1440}, {2340, 20}, {2540, 120}, {40, 1240}, {2520, 1400}, {2340, 100}, {2360, 120}},
      {{1920, 720},
       {1920 - 110 * k, 10 * k}, {1920 - 10 * k, 60 * k},
       {20 * k, 720 - 100 * k}, {1920 - 20 * k, 720 - 20 * k},
       {1920 - 110 * k, 50 * k}, {1920 - 100 * k, 60 * k}},
  };
  for (const Case& c : cases) {
    const std::string at = std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y));
    expectRect(b.screenRect(c.screen), c.badgeMin, c.badgeMax, "badge at " + at);
    expectRect(r.screenRect(c.screen), c.barMin, c.barMax, "bar at " + at);
    expectRect(d.screenRect(c.screen), c.dotMin, c.dotMax, "dot at " + at);
  }
}

TEST(UiLayout, TheViewportServiceSetsTheDefaultScreen) {
  test::UiTestScene s;
  UiRect& r = s.place(s.world.createObject("Box", s.hud), {0, 0}, {100, 100});
  expectRect(r.screenRect(), {590, 310}, {690, 410}, "1280x720");
  s.viewport.size = {640, 360};
  expectRect(r.screenRect(), {295, 155}, {345, 205}, "640x360");
}

// A menu canvas mirrors for a language read from the right; a HUD canvas keeps its layout. The
// pointer lands on what is drawn, so a press where the mirrored button shows reaches it.
TEST(UiLayout, AMenuMirrorsForRightToLeftAndIsHitWhereItIsDrawn) {
  test::UiTestScene s;
  Canvas& menu = *s.hud->getComponent<Canvas>();
  menu.mirrorRightToLeft = true;
  // Left-anchored, pivot at its left edge, 100 in: screen x 100..300 as written.
  Object& play = s.world.createObject("Play", s.hud);
  UiRect& p = play.addComponent<UiRect>();
  p.anchorMin = p.anchorMax = {0, 0.5f};
  p.pivot = {0, 0.5f};
  p.size = {200, 80};
  p.setAnchoredPosition({100, 0});
  Button& button = play.addComponent<Button>();
  button.onClick = {&s.recorder->object(), "ClickRecorder", "Hit", 1, {}};
  // Its icon sits at the button's left end, 10 in: mirrored, it is at the right end.
  Object& icon = s.world.createObject("Icon", &play);
  UiRect& i = icon.addComponent<UiRect>();
  i.anchorMin = i.anchorMax = i.pivot = {0, 0.5f};
  i.size = {40, 40};
  i.setAnchoredPosition({10, 0});
  // A pedal on a HUD that is no menu.
  Object& hud = s.world.createObject("HUD");
  hud.addComponent<Canvas>();
  UiRect& gas = s.place(s.world.createObject("Gas", &hud), {500, 0}, {100, 100});

  const struct {
    bool rightToLeft;
    Vec2 playMin, playMax, iconMin, iconMax;
  } cases[] = {
      {false, {100, 320}, {300, 400}, {110, 340}, {150, 380}},
      {true, {980, 320}, {1180, 400}, {1130, 340}, {1170, 380}},
  };
  for (const auto& c : cases) {
    const std::string what = c.rightToLeft ? "right to left" : "left to right";
    s.viewport.rightToLeft = c.rightToLeft;
    EXPECT_EQ(p.mirrored(), c.rightToLeft);
    expectRect(p.screenRect(), c.playMin, c.playMax, "button, " + what);
    expectRect(i.screenRect(), c.iconMin, c.iconMax, "icon, " + what);
    expectRect(gas.screenRect(), {1090, 310}, {1190, 410}, "pedal, " + what);
    // A press on the drawn button clicks it; one where the other layout has it does not.
    const int before = s.recorder->clicks;
    const Vec2 drawn = (c.playMin + c.playMax) * 0.5f;
    const Vec2 elsewhere{1280.0f - drawn.x, drawn.y};
    UiPointerRouter router;
    for (const Vec2 at : {elsewhere, drawn}) {
      router.down(s.world, 1, at);
      router.up(s.world, 1, at);
    }
    EXPECT_EQ(s.recorder->clicks, before + 1) << what;
  }
}

}  // namespace
}  // namespace tw
