// The in-level HUD speaks the player's language in both modes: the pedal, gun, view and reset
// labels and the gauges' words come from the language tables. In Arabic the text reads from the
// right, but the driving HUD is not mirrored: the pedals and the stick stay under the same hands.
#include "career_scene.h"
#include "kits/localization/localization.h"
#include "runtime/ui/ui_rect.h"

namespace tw::game {
namespace {

using HudLanguage = CareerScene;

struct Label {
  const char* path;
  const char* key;
};

constexpr Label kLabels[] = {
    {"/HUD/DrivingPanel/Gas/Label", "HudGas"},   {"/HUD/DrivingPanel/Brake/Label", "HudBrake"},
    {"/HUD/DrivingPanel/Handbrake/Label", "HudHandbrake"},
    {"/HUD/CameraButton/Label", "HudView"},      {"/HUD/ResetButton/Label", "HudReset"},
    {"/HUD/Speed/Unit", "HudSpeedUnit"},         {"/HUD/Altitude/Label", "HudAltitude"},
};
// Free roam has its own gun buttons on the HUD; the career's carry icons.
constexpr Label kFreeLabels[] = {{"/HUD/FireButton/Label", "HudFire"}, {"/HUD/MissileButton/Label", "HudMissile"}};

constexpr const char* kPlaces[] = {"/HUD/DrivingPanel/Gas", "/HUD/DrivingPanel/Brake", "/HUD/DrivingPanel/SteeringWheel",
                                   "/HUD/FlightStick", "/HUD/FireButton"};

TEST_F(HudLanguage, EveryHudLabelIsInTheChosenLanguageAndArabicKeepsThePlaces) {
  std::map<std::string, ScreenRect> english;
  for (int language = 1; language <= 7; ++language) {
    const std::string culture(loc::kCultures[static_cast<std::size_t>(language - 1)]);
    setPref("Localize_Language", language);
    for (const bool career : {true, false}) {
      SCOPED_TRACE(culture + (career ? " career" : " free roam"));
      setPref("CareerMode", career ? 1 : 0);
      if (career) {
        startLevel(1);
      } else {
        run("load Main");
      }
      frame();
      const loc::LanguageTable* table = world().system<loc::Localization>()->table(culture);
      ASSERT_NE(table, nullptr);
      auto check = [&](const Label& l) {
        const auto it = table->find(l.key);
        ASSERT_NE(it, table->end()) << l.key;
        EXPECT_EQ(text(l.path), it->second) << l.path;
      };
      for (const Label& l : kLabels) check(l);
      if (!career) {
        for (const Label& l : kFreeLabels) check(l);
        for (const char* p : kPlaces) {
          const ScreenRect r = at(p).getComponent<UiRect>()->screenRect();
          if (culture == "en-GB") english[p] = r;
          if (culture != "ar-EG") continue;
          EXPECT_EQ(r.min, english[p].min) << p << " moved in Arabic";
          EXPECT_EQ(r.max, english[p].max) << p << " moved in Arabic";
        }
      }
    }
  }
}

}  // namespace
}  // namespace tw::game
