#include "app/mode_start.h"

#include "game/state/prefs_keys.h"
#include "game/state/vocabulary.h"

namespace tw::app {

std::string prepareModeStart(prefs::IntStore& prefs, std::string_view scene) {
  namespace keys = game::keys;
  if (scene == game::scenes::kMain) {
    prefs.setInt(keys::kCareerMode.name, 0);
    prefs.setInt(keys::kSelectLevelClick.name, 0);
    return "--scene Main: stored \"CareerMode\" = 0 and \"SelectLevelClick\" = 0, as the free-mode button does";
  }
  if (scene != game::scenes::kCareerMode) return {};
  // Without "CareerMode" = 1 the tank collects checkpoints but none of them counts.
  prefs.setInt(keys::kCareerMode.name, 1);
  std::string said = "--scene CareerMode: stored \"CareerMode\" = 1, as the career button does; ";
  const int level = prefs.getInt(keys::kParkingPlace.name);
  if (level >= 1 && level <= 30 && prefs.getInt(keys::kSelectLevelClick.name) != 1)
    return said + "playing level " + std::to_string(level) + " (preference \"ParkingPlace\")";
  // No level chosen yet (or the select screen was asked for): open the level select, as the
  // career button always does.
  prefs.setInt(keys::kSelectLevelClick.name, 1);
  return said + "no level chosen (\"ParkingPlace\" = " + std::to_string(level) +
         "), so it opens on the level select";
}

}  // namespace tw::app
