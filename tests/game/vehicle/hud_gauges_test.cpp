// The driving HUD on the play scene: speed, the take-off cue, the altitude bar, the pedals lit
// by their keys, and the gauges' labels in every language.
#include <string>

#include "app/console/console.h"
#include "game/vehicle/tank_gauges.h"
#include "kits/localization/localization.h"
#include "runtime/ui/button.h"
#include "runtime/ui/ui_rect.h"
#include "runtime/ui/ui_text.h"
#include "tests/game/vehicle/tank_scene.h"
#include "tests/runtime/core/result_matchers.h"

namespace tw::game::test {
namespace {

constexpr double kStep = 1.0 / 60;

class HudGauges : public TankScene {
 protected:
  void SetUp() override {
    ASSERT_THAT(world.loadSceneNow("Main"), Succeeded());
    frames(1, kStep);
  }
  void run(const std::string& line) {
    auto r = app.console().execute(line);
    ASSERT_TRUE(r && r->ok) << line << ": " << (r ? r->error : "no result");
  }
  std::string text(std::string_view path) { return at(path).getComponent<UiText>()->text(); }
  bool shown(std::string_view path) { return at(path).activeInHierarchy(); }
  CarPlane& tankPlane() { return *world.findWithTag("PlayerCar")->getComponent<CarPlane>(); }
};

TEST_F(HudGauges, SpeedTakeOffCueAndAltitudeFollowThePlay) {
  EXPECT_EQ(text("/HUD/Speed/Value"), "0");
  EXPECT_EQ(text("/HUD/Speed/Unit"), "km/h");
  EXPECT_FALSE(shown("/HUD/TakeOff"));
  EXPECT_FALSE(shown("/HUD/Altitude"));

  // Driving: the figure is the tank's speed.
  run("key W down");
  seconds(0.5, kStep);
  EXPECT_EQ(text("/HUD/Speed/Value"), TankGauges::speedFigure(TankGauges::groundSpeed(*world.findWithTag("PlayerCar"))));
  EXPECT_NE(text("/HUD/Speed/Value"), "0");

  // Wings out on the ground: the cue names the take-off speed and fills toward it.
  run("click /HUD/PlaneButton");
  frames(1, kStep);
  ASSERT_FALSE(CarPlane::IsFlyCar(world));
  EXPECT_TRUE(shown("/HUD/TakeOff"));
  EXPECT_EQ(text("/HUD/TakeOff/Text"), "Take-off at " + std::to_string(tankPlane().TakeOffSpeed) + " km/h");
  const float share = at("/HUD/TakeOff/Track/Fill").getComponent<UiRect>()->size.x /
                      at("/HUD/TakeOff/Track").getComponent<UiRect>()->size.x;
  EXPECT_NEAR(share, tankPlane().speed / static_cast<float>(tankPlane().TakeOffSpeed), 0.02f);

  // In flight: the cue goes, the altitude bar shows the height against the 25 m ceiling.
  int frame = 0;
  while (!CarPlane::IsFlyCar(world) && frame++ < 300) frames(1, kStep);
  ASSERT_TRUE(CarPlane::IsFlyCar(world));
  run("key W up");
  run("stick 0 1");
  seconds(1.0, kStep);
  EXPECT_FALSE(shown("/HUD/TakeOff"));
  EXPECT_TRUE(shown("/HUD/Altitude"));
  EXPECT_EQ(text("/HUD/Altitude/Ceiling"), "25 m");
  const float y = world.findWithTag("PlayerCar")->transform().position().y;
  EXPECT_EQ(text("/HUD/Altitude/Value"), std::to_string(static_cast<int>(y)) + " m");
  const auto& bar = *at("/HUD/Altitude/Fill").getComponent<UiRect>();
  EXPECT_GT(bar.size.y, 0.0f);
  EXPECT_EQ(text("/HUD/Speed/Value"), TankGauges::speedFigure(tankPlane().MoveSkySpeed * 3.6f));
}

// A standing tank reads 0: it settles on its springs after the drop onto the road, and the
// up-and-down of that is no speed. Driving, the figure is the speed over the ground.
TEST_F(HudGauges, AStandingTankReadsZeroWhileItSettles) {
  for (int frame = 0; frame < 90; ++frame) {
    frames(1, kStep);
    ASSERT_EQ(text("/HUD/Speed/Value"), "0") << "frame " << frame << ", body speed " << tankPlane().speed << " km/h";
  }
  run("velocity tag:PlayerCar 3 -2 4");
  frames(1, kStep);
  EXPECT_NEAR(std::stof(text("/HUD/Speed/Value")), 18.0f, 2.0f);
}

TEST_F(HudGauges, PedalsAndSteeringButtonsLightWhileTheirKeysAreHeld) {
  struct Case {
    const char* key;
    const char* button;
  } cases[] = {{"W", "/HUD/DrivingPanel/Gas"},
               {"S", "/HUD/DrivingPanel/Brake"},
               {"Space", "/HUD/DrivingPanel/Handbrake"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const Button& b = *at(c.button).getComponent<Button>();
    run(std::string("key ") + c.key + " down");
    frames(1, kStep);
    EXPECT_EQ(b.currentColor(), b.pressedColor);
    EXPECT_FALSE(b.held());  // only the look: the key holds the action, not the button
    run(std::string("key ") + c.key + " up");
    frames(1, kStep);
    EXPECT_EQ(b.currentColor(), b.normalColor);
  }
}

TEST_F(HudGauges, LabelsComeFromTheLocalizationKitInEveryLanguage) {
  auto& loc = *world.system<loc::Localization>();
  for (const char* culture : {"zh-CHT", "zh-CHS", "en-GB", "ja", "ko", "es", "ar-EG"}) {
    SCOPED_TRACE(culture);
    ASSERT_TRUE(loc.changeLanguage(culture));
    frames(1, kStep);
    ASSERT_NE(loc.table(culture), nullptr);
    for (const char* key : {"HudSpeedUnit", "HudMetres", "HudAltitude", "HudTakeOff", "HudBackOnRoad"})
      EXPECT_NE(loc.text(key), key) << key;
    EXPECT_EQ(text("/HUD/Speed/Unit"), loc.text("HudSpeedUnit"));
    EXPECT_EQ(text("/HUD/Altitude/Label"), loc.text("HudAltitude"));
    EXPECT_EQ(text("/HUD/Altitude/Ceiling"), "25 " + loc.text("HudMetres"));
  }
}

}  // namespace
}  // namespace tw::game::test
