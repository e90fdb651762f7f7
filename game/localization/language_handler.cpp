/*
 * Fills the menu's texts from one table and turns language-button presses into a stored choice.
 * The same table serves registration, which exposes the text fields by name, and the refresh,
 * which pairs them with text keys. The preferences store carries the choice: a first start seeds
 * it, a button overwrites it, and ChangeLanguage runs afterwards because it reads the language
 * back from there.
 */
#include "game/localization/language_handler.h"

#include "game/state/bg_sound.h"
#include "game/state/prefs.h"
#include "runtime/core/reflection.h"

namespace tw::game {

using L = LanguageHandler;
// Field names and text keys are separate: Close shows key "CLOSE" and MoreGametext shows
// "MoreGame". Keep the 24 in step with the rows, since a missing row would be value-initialised
// with a null member pointer that fillTexts would then apply.
const std::array<TextField<L>, 24> L::kTexts = {{
    {"Arabic", &L::Arabic, "Arabic"},
    {"Chinese_S", &L::Chinese_S, "Chinese-S"},
    {"Chinese_T", &L::Chinese_T, "Chinese-T"},
    {"ChooseController", &L::ChooseController, "ChooseController"},
    {"ChooseLanguage", &L::ChooseLanguage, "ChooseLanguage"},
    {"English", &L::English, "English"},
    {"Japanese", &L::Japanese, "Japanese"},
    {"Korean", &L::Korean, "Korean"},
    {"Later", &L::Later, "Later"},
    {"Now", &L::Now, "Now"},
    {"Play", &L::Play, "Play"},
    {"PlsRateText", &L::PlsRateText, "PlsRateText"},
    {"Spanish", &L::Spanish, "Spanish"},
    {"Close", &L::Close, "CLOSE"},
    {"Sound", &L::Sound, "SOUND"},
    {"Exit", &L::Exit, "Exit"},
    {"Controller", &L::Controller, "Controller"},
    {"ExitText", &L::ExitText, "ExitText"},
    {"MoreGametext", &L::MoreGametext, "MoreGame"},
    {"YesText", &L::YesText, "Yes"},
    {"NoText", &L::NoText, "No"},
    {"LanguagesT", &L::LanguagesT, "Languages"},
    {"OKText", &L::OKText, "OK"},
    {"TryAgaintext", &L::TryAgaintext, "TryAgain"},
}};

void LanguageHandler::onStart() {
  World& w = world();
  // Zero means no default has been stored yet; the 100 written below only has to be non-zero to
  // keep later starts from overwriting the player's choice.
  if (readPref(w, keys::kLanguageFirstRun) == 0) {
    writePref(w, keys::kLanguage, 3);  // English
    writePref(w, keys::kLanguageFirstRun, 100);
  }
  ChangeLanguage();
  if (Object* p = Languages.get()) p->setActive(false);
}

void LanguageHandler::ChangeLanguage() { fillTexts(world(), *this, kTexts); }

void LanguageHandler::Languageclick() {
  playClickSound(world(), 0);
  if (Object* p = Languages.get()) p->setActive(true);
}

void LanguageHandler::choose(int stored) {
  playClickSound(world(), 0);
  // Store first: ChangeLanguage takes no argument and reads this key, so the Korean button's 5
  // must be in place before the texts are filled.
  writePref(world(), keys::kLanguage, stored);
  ChangeLanguage();
  if (Object* p = Languages.get()) p->setActive(false);
}

void registerLanguageHandlerType(TypeRegistry& types) {
  auto menu = types.add<LanguageHandler>("LanguageHandler");
  registerTextFields(menu, LanguageHandler::kTexts);
  menu.field("Languages", &LanguageHandler::Languages)
      .handler("ChangeLanguage", &LanguageHandler::ChangeLanguage)
      .handler("Languageclick", &LanguageHandler::Languageclick)
      .handler("ChineseSimplifiedClick", &LanguageHandler::ChineseSimplifiedClick)
      .handler("ChineseTraditionalClick", &LanguageHandler::ChineseTraditionalClick)
      .handler("EnglishClick", &LanguageHandler::EnglishClick)
      .handler("JapaneseClick", &LanguageHandler::JapaneseClick)
      .handler("KoreanClick", &LanguageHandler::KoreanClick)
      .handler("SpanishClick", &LanguageHandler::SpanishClick)
      .handler("ArabicClick", &LanguageHandler::ArabicClick);
}

}  // namespace tw::game
