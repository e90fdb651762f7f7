/*
 * Passes one type registry through the subsystems' registration functions in turn, so a caller
 * needs a single entry point and not the subsystems' headers. A new subsystem has to add its own
 * call to the list, since nothing here discovers types by itself.
 */
#include "game/game_types.h"

#include "game/ads/ads_types.h"
#include "game/career/career_mode.h"
#include "game/combat/weapons.h"
#include "game/frontend/frontend_types.h"
#include "game/freemode/playarea.h"
#include "game/localization/screen_languages.h"
#include "game/modes/in_level_mode.h"
#include "game/state/bg_sound.h"
#include "game/traffic/traffic_types.h"
#include "game/vehicle/car_plane.h"
#include "game/vehicle/guidance_types.h"

namespace tw::game {

void registerGameTypes(TypeRegistry& types) {
  registerStateTypes(types);
  registerVehicleTypes(types);
  registerModesTypes(types);
  registerCareerTypes(types);
  registerCombatTypes(types);
  registerFrontendTypes(types);
  registerLocalizationTypes(types);
  registerFreemodeTypes(types);
  registerAdsTypes(types);
  registerTrafficTypes(types);
  registerGuidanceTypes(types);
}

}  // namespace tw::game
