/*
 * Connects the stored language number to the localization kit and looks up texts there. With no
 * kit, switching does nothing and a lookup returns the key itself.
 */
#include "game/localization/screen_texts.h"

#include "game/state/prefs.h"
#include "kits/localization/localization.h"

namespace tw::game {

void switchToStoredLanguage(World& world) {
  auto* kit = world.service<loc::Localization>();
  if (!kit) return;
  const std::string_view culture = keys::cultureForLanguage(readPref(world, keys::kLanguage));
  if (!culture.empty()) kit->changeLanguage(culture);
}

std::string textFor(World& world, std::string_view key) {
  auto* kit = world.service<loc::Localization>();
  return kit ? kit->text(key) : std::string(key);
}

}  // namespace tw::game
