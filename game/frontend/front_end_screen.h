#pragma once
// What every front-end screen does first: the world runs and is heard. A mode scene can be left
// frozen and muted (the level select's BACK, the times-up panel's MENU), and no later screen
// would set them back, so each menu screen does it itself as it starts.
#include "runtime/core/world.h"

namespace tw::game {

// Time scale 1 and listener volume 1. An advertisement still open over the new screen keeps
// the world still: its own close brings the time back.
void startFrontEndScreen(World& world);

}  // namespace tw::game
