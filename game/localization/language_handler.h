#pragma once
// The main menu's texts and its language panel. A language button stores the choice and
// refreshes this screen at once; every other screen picks the language up when it next starts.
#include <array>

#include "game/localization/screen_texts.h"

namespace tw::game {

// The stored language values in the order the language panel lists its buttons: English,
// Spanish, simplified and traditional Chinese, Japanese, Korean, Arabic. The Settings row's
// arrows step through the same order, so both ways of choosing agree.
inline constexpr std::array<int, 7> kLanguagePanelOrder = {3, 6, 2, 1, 4, 5, 7};

class LanguageHandler : public Component {
 public:
  // Left column of the menu's text table, then the right one.
  Ref<UiText> Arabic, Chinese_S, Chinese_T, ChooseController, ChooseLanguage, English, Japanese, Korean, Later, Now,
      Play, PlsRateText;
  Ref<UiText> Spanish, Close, Sound, Exit, Controller, ExitText, MoreGametext, YesText, NoText, LanguagesT, OKText,
      TryAgaintext;
  Ref<Object> Languages;  // the language panel

  static const std::array<TextField<LanguageHandler>, 24> kTexts;

  void onStart() override;
  void ChangeLanguage();

  void Languageclick();
  // Stored values follow the one table of codes: 1 is "zh-CHT" and 2 is "zh-CHS", whatever the
  // handlers are called. The scene binds each labelled button to the handler that stores its
  // language.
  void ChineseSimplifiedClick() { choose(1); }
  void ChineseTraditionalClick() { choose(2); }
  void EnglishClick() { choose(3); }
  void JapaneseClick() { choose(4); }
  void KoreanClick() { choose(5); }
  void SpanishClick() { choose(6); }
  void ArabicClick() { choose(7); }

 private:
  void choose(int stored);
};

// Registers LanguageHandler: its text fields, Languages and the language buttons' handlers.
void registerLanguageHandlerType(TypeRegistry& types);

}  // namespace tw::game
