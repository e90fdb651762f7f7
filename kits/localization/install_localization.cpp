#include <memory>

#include "kits/localization/localization.h"
#include "runtime/core/world.h"

namespace tw::loc {

Localization& installLocalization(World& world) {
  if (Localization* existing = world.system<Localization>()) return *existing;
  auto& localization = world.addSystem(std::make_unique<Localization>(world.log()));
  world.setService<Localization>(&localization);
  // Problems are already in the world log; a broken table must not stop the game from starting,
  // it only shows English for the keys it lost.
  (void)localization.loadTables(world.config().contentDir / "lang");
  return localization;
}

}  // namespace tw::loc
