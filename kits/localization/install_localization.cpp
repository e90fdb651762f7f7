#include <memory>

#include "kits/localization/localization.h"
#include "runtime/core/world.h"
#include "runtime/ui/ui_viewport.h"

namespace tw::loc {

Localization& installLocalization(World& world) {
  if (Localization* existing = world.system<Localization>()) return *existing;
  auto& localization = world.addSystem(std::make_unique<Localization>(world.log()));
  world.setService<Localization>(&localization);
  // Problems are already in the world log; a broken table must not stop the game from starting,
  // it only shows English for the keys it lost.
  (void)localization.loadTables(world.config().contentDir / "lang");
  // The UI reads in the direction of the language shown: menus mirror for Arabic.
  auto readingDirection = [&world](std::string_view culture) {
    if (UiViewport* v = world.service<UiViewport>()) v->rightToLeft = isRightToLeftCulture(culture);
  };
  readingDirection(localization.language());
  localization.addLanguageListener(readingDirection);
  return localization;
}

}  // namespace tw::loc
