/*
 * Gathers the registration of the front end's component types behind one call. SoundVolumes is
 * among them although code adds it to the sound manager's object at run time; a new front-end type
 * needs its own line here.
 */
#include "game/frontend/choose_mode.h"
#include "game/frontend/choose_tank.h"
#include "game/frontend/frontend_types.h"
#include "game/frontend/loading.h"
#include "game/frontend/settings_apply.h"
#include "game/frontend/settings_panel.h"
#include "game/frontend/splash.h"
#include "game/frontend/tanl_loading.h"

namespace tw::game {

void registerFrontendTypes(TypeRegistry& types) {
  registerSplashType(types);
  registerTanlLoadingType(types);
  registerChooseTankType(types);
  registerChooseModeType(types);
  registerLoadingType(types);
  registerSettingsPanelType(types);
  registerSoundVolumesType(types);
}

}  // namespace tw::game
