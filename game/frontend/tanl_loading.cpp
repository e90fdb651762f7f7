#include "game/frontend/tanl_loading.h"

#include "game/state/vocabulary.h"

namespace tw::game {

void TanlLoading::onStart() { world().loadScene(scenes::kChooseTank); }

}  // namespace tw::game
