/*
 * Gives the screens one shared start-up and refresh through a base class that receives the derived
 * class as its template argument. A derived class supplies only its Ref members and a kTexts
 * table; the base passes both to fillTexts, which switches to the stored language before setting
 * any text. The tables are defined in the source file, where their rows are matched to the
 * members.
 */
#pragma once
// The text components of the other screens: each fills its elements from the kit in the stored
// language when its scene starts.
#include <array>

#include "game/localization/screen_texts.h"

namespace tw::game {

// A screen text component: start-up runs ChangeLanguage; ChangeLanguage fills every field.
template <class Self>
class ScreenLanguage : public Component {
 public:
  void onStart() override { ChangeLanguage(); }
  // The cast is valid only while Self is the class that derives from this base, so a new screen
  // must name itself as the argument. Binding by reference makes fillTexts write to this
  // component's own elements and not to a copy.
  void ChangeLanguage() { fillTexts(world(), static_cast<Self&>(*this), Self::kTexts); }
};

class ChooseTruckLanguage : public ScreenLanguage<ChooseTruckLanguage> {
 public:
  Ref<UiText> Back, Next, ChooseTruck;
  static const std::array<TextField<ChooseTruckLanguage>, 3> kTexts;
};

class ModeLanguage : public ScreenLanguage<ModeLanguage> {
 public:
  Ref<UiText> FreeMode, CareerMode, ModeText;
  static const std::array<TextField<ModeLanguage>, 3> kTexts;
};

class LodindLanguages : public ScreenLanguage<LodindLanguages> {
 public:
  Ref<UiText> Loadingtext;
  static const std::array<TextField<LodindLanguages>, 1> kTexts;
};

class CareerModeLanguage : public ScreenLanguage<CareerModeLanguage> {
 public:
  Ref<UiText> Pause, Resume, Home_Pause, Restart_Pause, MoreGame_Pause, ChooseLevel, YourScore, Level, Ok, Next,
      Restart_Score, Home_Score, Timesup, Home_timesup;
  Ref<UiText> Restart_timesup, Chooselevel_timesup, MoreGame_timesup, Star, CollectedCoin, Total, TimeText, RepairText,
      OkRepairText, CheckPointsText, RestartG, HomeG, MoreGameG, GAMEOVERT;
  static const std::array<TextField<CareerModeLanguage>, 28> kTexts;
};

class FreeModeLanguage : public ScreenLanguage<FreeModeLanguage> {
 public:
  Ref<UiText> NoFuelText, RATEUS, REFUEL, TwoXFuel, HelpUs, ClicktoContinue, DoubleFuel, NoInternet, OK, Pause, Resume;
  Ref<UiText> Home_Pause, Home_fuel, Restart_Pause, MoreGame_Pause, TimeText, RepairText, OkRepairText, RestartG, HomeG,
      MoreGameG, GAMEOVERT;
  // The size is part of the type, so it has to change together with the definition.
  static const std::array<TextField<FreeModeLanguage>, 22> kTexts;
};

void registerLocalizationTypes(TypeRegistry& types);

}  // namespace tw::game
