/*
 * Runs the front-end start-up step and then requests the tank-choice scene, all within one start
 * call.
 */
#include "game/frontend/tanl_loading.h"

#include "game/frontend/front_end_screen.h"
#include "game/state/vocabulary.h"
#include "runtime/core/reflection.h"

namespace tw::game {

void TanlLoading::onStart() {
  startFrontEndScreen(world());
  world().loadScene(scenes::kChooseTank);
}

void registerTanlLoadingType(TypeRegistry& types) { types.add<TanlLoading>("TanlLoading"); }

}  // namespace tw::game
