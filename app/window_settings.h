#pragma once
// The window's side of the player's settings: a change on the settings panel resizes the
// window, switches full screen, vsync and the frame cap at once; on exit the window's size and
// place are kept for the next run.
#include "app/game_app.h"

namespace tw::app {

// Places the window where the settings remember it and follows every later change.
void followSettings(GameApp& app);
// Stores the window's size and position (in a window, not in full screen).
void rememberWindow(GameApp& app);

}  // namespace tw::app
