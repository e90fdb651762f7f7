// The career HUD's own buttons stand clear of the driving panel, of the counters and of each
// other, and on screen, at the screen shapes a player brings: 16:9, 4:3 and a tall phone.
#include "career_scene.h"
#include "runtime/ui/ui_rect.h"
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

}  // namespace
}  // namespace tw::game
