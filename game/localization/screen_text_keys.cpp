/*
 * Pairs two parallel lists, elements and keys, and sets each element's text by index. Start-up
 * fills once and then subscribes to the kit, so later language changes refill the texts until the
 * component is destroyed.
 */
#include "game/localization/screen_text_keys.h"

#include <algorithm>

#include "game/localization/screen_texts.h"
#include "kits/localization/localization.h"
#include "runtime/core/reflection.h"

namespace tw::game {

void ScreenTextKeys::onStart() {
  ChangeLanguage();
  // These texts sit beside a language component that refreshes its own at a language button;
  // follow the kit so the whole screen changes together.
  if (auto* kit = world().service<loc::Localization>())
    listener_ = kit->addLanguageListener([this](std::string_view) { fill(); }, this);
}

void ScreenTextKeys::onDestroy() {
  // The listener captures this component, so it must be gone before the component is. A handle of
  // 0 means none was added, as when there was no kit at start-up.
  if (auto* kit = world().service<loc::Localization>(); kit && listener_) kit->removeLanguageListener(listener_);
  listener_ = 0;
}

void ScreenTextKeys::ChangeLanguage() {
  switchToStoredLanguage(world());
  fill();
}

void ScreenTextKeys::fill() {
  if (elements.size() != keys.size()) {
    world().log().warning(object().path() + ": ScreenTextKeys has " + std::to_string(elements.size()) +
                          " elements for " + std::to_string(keys.size()) + " keys; the extra ones stay as they are");
  }
  // Three elements with two keys fill elements 0 and 1 only; the shorter list sets the bound, so
  // neither is read past its end.
  const std::size_t n = std::min(elements.size(), keys.size());
  for (std::size_t i = 0; i < n; ++i)
    if (UiText* t = elements[i].get()) t->setText(textFor(world(), keys[i]));
}

void registerScreenTextKeysType(TypeRegistry& types) {
  types.add<ScreenTextKeys>("ScreenTextKeys")
      .field("elements", &ScreenTextKeys::elements)
      .field("keys", &ScreenTextKeys::keys)
      .handler("ChangeLanguage", &ScreenTextKeys::ChangeLanguage);
}

}  // namespace tw::game
