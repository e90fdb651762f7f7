// The career HUD's own buttons stand clear of the driving panel, of the counters and of each
// other, and on screen, at the screen shapes a player brings: 16:9, 4:3 and a tall phone.
#include <cstdio>
#include <functional>

#include "career_scene.h"
#include "runtime/ui/button.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui/ui_rect.h"
#include "runtime/ui/ui_text.h"
#include "runtime/ui/ui_viewport.h"

namespace tw::game {
namespace {

using HudLayout = CareerScene;

bool overlap(const ScreenRect& a, const ScreenRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST_F(HudLayout, CareerButtonsClearTheDrivingPanelAndEachOtherAtEveryAspect) {
  startLevel(1);
  const char* career[] = {"/PlayAreaCanvas/PauseButton",      "/PlayAreaCanvas/SettingButton",
                          "/PlayAreaCanvas/GearButton",       "/PlayAreaCanvas/RepairButton",
                          "/PlayAreaCanvas/CareerFireButton", "/PlayAreaCanvas/CareerMissileButton"};
  const char* others[] = {"/HUD/DrivingPanel/Gas",   "/HUD/DrivingPanel/Brake",         "/HUD/DrivingPanel/Handbrake",
                          "/HUD/DrivingPanel/Left",  "/HUD/DrivingPanel/Right",         "/HUD/DrivingPanel/SteeringWheel",
                          "/HUD/FlightStick",        "/HUD/PlaneButton",                "/HUD/ResetButton",
                          "/HUD/CameraButton",       "/PlayAreaCanvas/CounterPanel",    "/PlayAreaCanvas/TimerPanel",
                          "/PlayAreaCanvas/CounterSymbols"};
  UiViewport& viewport = *world().service<UiViewport>();
  const Vec2 before = viewport.size;
  for (Vec2 size : {Vec2{1280, 720}, Vec2{1024, 768}, Vec2{2400, 1080}}) {
    SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
    viewport.size = size;
    auto rectOf = [&](const char* path) { return at(path).getComponent<UiRect>()->screenRect(size); };
    for (std::size_t i = 0; i < std::size(career); ++i) {
      const ScreenRect r = rectOf(career[i]);
      EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max.x <= size.x && r.max.y <= size.y) << career[i] << " off screen";
      for (const char* other : others) EXPECT_FALSE(overlap(r, rectOf(other))) << career[i] << " over " << other;
      for (std::size_t j = i + 1; j < std::size(career); ++j)
        EXPECT_FALSE(overlap(r, rectOf(career[j]))) << career[i] << " over " << career[j];
    }
  }
  viewport.size = before;
}

// What a HUD element takes of the screen: its own rectangle and those of its shown descendants
// (a gauge's caption may stand outside its panel).
struct Footprint {
  std::string path;
  ScreenRect rect;
};

bool drawn(const Object& o) {
  return o.getComponent<UiRawImage>() || o.getComponent<UiText>() || o.getComponent<Button>();
}

ScreenRect footprint(Object& o, Vec2 size) {
  ScreenRect r = o.getComponent<UiRect>()->screenRect(size);
  o.forEachDescendant([&](Object& d) {
    const UiRect* dr = d.getComponent<UiRect>();
    if (!dr || !d.activeInHierarchy() || !drawn(d)) return;
    const ScreenRect e = dr->screenRect(size);
    r.min = glm::min(r.min, e.min);
    r.max = glm::max(r.max, e.max);
  });
  return r;
}

// The shown elements of the HUD canvases: their children, and the children of a bare container
// that spans its canvas (the driving panel, the fire controls).
std::vector<Footprint> shownHud(World& world, std::initializer_list<const char*> canvases, Vec2 size) {
  std::vector<Footprint> out;
  std::function<void(Object&)> visit = [&](Object& parent) {
    for (const auto& owned : parent.children()) {
      Object* child = owned.get();
      if (!child->activeInHierarchy()) continue;
      const UiRect* r = child->getComponent<UiRect>();
      if (!r) continue;
      const bool spans = r->anchorMin == Vec2(0.0f) && r->anchorMax == Vec2(1.0f) && r->size == Vec2(0.0f);
      if (spans && !drawn(*child)) {
        visit(*child);
        continue;
      }
      out.push_back({child->path(), footprint(*child, size)});
    }
  };
  for (const char* c : canvases)
    if (Object* canvas = world.findPath(c); canvas && canvas->activeInHierarchy()) visit(*canvas);
  return out;
}

// Every pair of what the HUD shows, in each state of play a player meets (driving with the wheel
// or the buttons, wings out, flying), in both modes, at 16:9, 4:3 and 20:9: nothing overlaps and
// nothing leaves the screen.
TEST_F(HudLayout, NoTwoHudElementsOverlapInAnyStateAtAnyAspect) {
  struct Mode {
    const char* name;
    bool career;
    std::initializer_list<const char*> canvases;
  };
  const Mode modes[] = {{"career", true, {"/HUD", "/PlayAreaCanvas"}},
                        {"free roam", false, {"/HUD", "/FreeButtons", "/FuelCanvas"}}};
  const Vec2 sizes[] = {{1280, 720}, {1024, 768}, {2400, 1080}};
  for (const Mode& mode : modes) {
    for (const int controller : {0, 1}) {
      for (const char* state : {"driving", "wings out", "flying"}) {
        if (controller == 1 && std::string_view(state) != "driving") continue;  // the flight HUD is one
        SCOPED_TRACE(std::string(mode.name) + ", " + state + (controller ? ", steering buttons" : ", wheel"));
        setPref("Controller", controller);
        if (mode.career) {
          startLevel(1);
          career().TargetOKClick();
        } else {
          setPref("CareerMode", 0);
          run("load Main");
        }
        frame();
        if (std::string_view(state) != "driving") {
          plane().TakeOffSpeed = std::string_view(state) == "flying" ? 0 : 1000;
          plane().PlaneTakeClick();
          frames(3);
          ASSERT_EQ(CarPlane::IsFlyCar(world()), std::string_view(state) == "flying");
        }
        for (const Vec2 size : sizes) {
          SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
          const std::vector<Footprint> hud = shownHud(world(), mode.canvases, size);
          ASSERT_GE(hud.size(), 10u);
          for (std::size_t i = 0; i < hud.size(); ++i) {
            const ScreenRect& a = hud[i].rect;
            EXPECT_TRUE(a.min.x >= 0 && a.min.y >= 0 && a.max.x <= size.x && a.max.y <= size.y)
                << hud[i].path << " leaves the screen";
            for (std::size_t j = i + 1; j < hud.size(); ++j)
              EXPECT_FALSE(overlap(a, hud[j].rect)) << hud[i].path << " overlaps " << hud[j].path;
          }
        }
        if (CarPlane::IsFlyCar(world())) plane().PlaneTakeClick();
      }
    }
  }
}

// The level select: a locked level still shows its number, and every button is on screen.
TEST_F(HudLayout, PadlocksLeaveTheLevelNumbersReadable) {
  setPref("SelectLevelClick", 1);
  startLevel(1, 3);
  ASSERT_TRUE(shown("/ChooseLevelCanvas"));
  for (const Vec2 size : {Vec2{1280, 720}, Vec2{1024, 768}, Vec2{2400, 1080}}) {
    SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
    for (int n = 1; n <= 30; ++n) {
      char path[64];
      std::snprintf(path, sizeof path, "/ChooseLevelCanvas/Levels/Level%02d", n);
      const std::string level(path);
      const ScreenRect button = at(level).getComponent<UiRect>()->screenRect(size);
      EXPECT_TRUE(button.min.x >= 0 && button.min.y >= 0 && button.max.x <= size.x && button.max.y <= size.y) << level;
      Object& lock = at(level + "/Lock");
      EXPECT_EQ(lock.activeInHierarchy(), n > 3) << level;
      if (!lock.activeInHierarchy()) continue;
      EXPECT_FALSE(overlap(lock.getComponent<UiRect>()->screenRect(size),
                           at(level + "/Number").getComponent<UiRect>()->screenRect(size)))
          << "the padlock of " << level << " hides its number";
    }
  }
}

}  // namespace
}  // namespace tw::game
