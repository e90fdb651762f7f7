/*
 * Registers the ad component types with the reflection registry through each type's own register
 * function, so one call covers all four.
 */
#include "game/ads/ad_test_toggle.h"
#include "game/ads/ads_types.h"
#include "game/ads/test_buttons.h"
#include "game/ads/tovel_ads.h"
#include "game/ads/vantor_demo_script.h"

namespace tw::game {

void registerAdsTypes(TypeRegistry& types) {
  registerTovelAdsType(types);
  registerVantorDemoScriptType(types);
  registerAdTestToggleType(types);
  registerTestButtonsType(types);
}

}  // namespace tw::game
