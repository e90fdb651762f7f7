/*
 * Holds the field-to-key tables of five screen text components and registers those components by
 * name. A table is used twice: registration exposes its fields to scene data, and the
 * ScreenLanguage base walks it to set the texts. Adding a text therefore takes a Ref member and a
 * larger array size in the header plus a row here. The menu's handler and ScreenTextKeys bring
 * their own registration functions, which are called from here as well.
 */
#include "game/localization/screen_languages.h"

#include "game/localization/language_handler.h"
#include "game/localization/screen_text_keys.h"

namespace tw::game {

using T = ChooseTruckLanguage;
// The first string is the name the field is registered under and the last is the key looked up in
// the kit; they may differ, as Next and "NEXT" do.
const std::array<TextField<T>, 3> T::kTexts = {{
    {"Back", &T::Back, "Back"},
    {"Next", &T::Next, "NEXT"},
    {"ChooseTruck", &T::ChooseTruck, "CHOOSETRUCK"},
}};

using M = ModeLanguage;
const std::array<TextField<M>, 3> M::kTexts = {{
    {"FreeMode", &M::FreeMode, "FreeMode"},
    {"CareerMode", &M::CareerMode, "CareerMode"},
    {"ModeText", &M::ModeText, "CHOOSEMODE"},
}};

using D = LodindLanguages;
// The outer two brace pairs belong to std::array and its inner array, the innermost to the single
// row.
const std::array<TextField<D>, 1> D::kTexts = {{{"Loadingtext", &D::Loadingtext, "Loading"}}};

using C = CareerModeLanguage;
// Several elements may share a key: the pause, score, time-up and G variants of the home button
// all show "Home", so one kit entry changes the four together. The fields stay separate because
// each row points at its own scene element.
const std::array<TextField<C>, 28> C::kTexts = {{
    {"Pause", &C::Pause, "PAUSE"},
    {"Resume", &C::Resume, "RESUME"},
    {"Home_Pause", &C::Home_Pause, "Home"},
    {"Restart_Pause", &C::Restart_Pause, "Restart"},
    {"MoreGame_Pause", &C::MoreGame_Pause, "MOREGAME"},
    {"ChooseLevel", &C::ChooseLevel, "CHOOSELEVEL"},
    {"YourScore", &C::YourScore, "YOURSCORE"},
    {"Level", &C::Level, "Level"},
    {"Ok", &C::Ok, "OK"},
    {"Next", &C::Next, "NEXT"},
    {"Restart_Score", &C::Restart_Score, "Restart"},
    {"Home_Score", &C::Home_Score, "Home"},
    {"Timesup", &C::Timesup, "TIMESUP"},
    {"Home_timesup", &C::Home_timesup, "Home"},
    {"Restart_timesup", &C::Restart_timesup, "Restart"},
    {"Chooselevel_timesup", &C::Chooselevel_timesup, "CHOOSELEVEL"},
    {"MoreGame_timesup", &C::MoreGame_timesup, "MOREGAME"},
    {"Star", &C::Star, "STAR"},
    {"CollectedCoin", &C::CollectedCoin, "COLLECTEDCOIN"},
    {"Total", &C::Total, "TOTAL"},
    {"TimeText", &C::TimeText, "TIME"},
    {"RepairText", &C::RepairText, "RepairAlert"},
    {"OkRepairText", &C::OkRepairText, "OK"},
    {"CheckPointsText", &C::CheckPointsText, "CHECKPOINTS"},
    {"RestartG", &C::RestartG, "Restart"},
    {"HomeG", &C::HomeG, "Home"},
    {"MoreGameG", &C::MoreGameG, "MOREGAME"},
    {"GAMEOVERT", &C::GAMEOVERT, "GameOver"},
}};

using F = FreeModeLanguage;
// TwoXFuel shows "2XFuel", a key that could not be a C++ member name because it starts with a
// digit.
const std::array<TextField<F>, 22> F::kTexts = {{
    {"NoFuelText", &F::NoFuelText, "NoFuelText"},
    {"RATEUS", &F::RATEUS, "RateUs"},
    {"REFUEL", &F::REFUEL, "Refuel"},
    {"TwoXFuel", &F::TwoXFuel, "2XFuel"},
    {"HelpUs", &F::HelpUs, "HelpUs"},
    {"ClicktoContinue", &F::ClicktoContinue, "ClicktoContinue"},
    {"DoubleFuel", &F::DoubleFuel, "DoubleFuel"},
    {"NoInternet", &F::NoInternet, "NOINTERNET"},
    {"OK", &F::OK, "OK"},
    {"Pause", &F::Pause, "PAUSE"},
    {"Resume", &F::Resume, "RESUME"},
    {"Home_Pause", &F::Home_Pause, "Home"},
    {"Home_fuel", &F::Home_fuel, "Home"},
    {"Restart_Pause", &F::Restart_Pause, "Restart"},
    {"MoreGame_Pause", &F::MoreGame_Pause, "MOREGAME"},
    {"TimeText", &F::TimeText, "TIME"},
    {"RepairText", &F::RepairText, "RepairAlert"},
    {"OkRepairText", &F::OkRepairText, "OK"},
    {"RestartG", &F::RestartG, "Restart"},
    {"HomeG", &F::HomeG, "Home"},
    {"MoreGameG", &F::MoreGameG, "MOREGAME"},
    {"GAMEOVERT", &F::GAMEOVERT, "GameOver"},
}};

namespace {
// Both template arguments are deduced from the table, so a component cannot be registered with
// another screen's rows. The parameter C hides the file-level alias C inside this function.
template <class C, std::size_t N>
void addScreen(TypeRegistry& types, const char* name, const std::array<TextField<C>, N>& table) {
  auto b = types.add<C>(name);
  registerTextFields(b, table);
  b.handler("ChangeLanguage", &C::ChangeLanguage);
}
}  // namespace

// The names given here are those the components are registered under, so "LodindLanguages" must
// keep its spelling wherever it is referred to by name.
void registerLocalizationTypes(TypeRegistry& types) {
  registerLanguageHandlerType(types);
  addScreen(types, "ChooseTruckLanguage", ChooseTruckLanguage::kTexts);
  addScreen(types, "ModeLanguage", ModeLanguage::kTexts);
  addScreen(types, "LodindLanguages", LodindLanguages::kTexts);
  addScreen(types, "CareerModeLanguage", CareerModeLanguage::kTexts);
  addScreen(types, "FreeModeLanguage", FreeModeLanguage::kTexts);
  registerScreenTextKeysType(types);
}

}  // namespace tw::game
