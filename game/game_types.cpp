#include "game/game_types.h"

#include "game/ads/ads_types.h"
#include "game/career/career_mode.h"
#include "game/combat/weapons.h"
#include "game/frontend/frontend_types.h"
#include "game/localization/screen_languages.h"
#include "game/freemode/playarea.h"
#include "game/state/bg_sound.h"
#include "game/vehicle/car_plane.h"
#include "game/vehicle/wing_rotation.h"

namespace tw::game {

void registerGameTypes(TypeRegistry& types) {
  registerStateTypes(types);
  registerVehicleTypes(types);
  registerCareerTypes(types);
  registerCombatTypes(types);
  registerFrontendTypes(types);
  registerLocalizationTypes(types);
  registerFreemodeTypes(types);
  registerAdsTypes(types);
}

void resetClassState() {
  BGSound::resetClassState();
  CarPlane::resetClassState();
  wingrotation::resetClassState();
  weapons::resetClassState();
  resetAdsClassState();
}

}  // namespace tw::game
