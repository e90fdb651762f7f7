#pragma once
// Console commands about the window's picture: the F2 graph, graphics quality, render scale and
// the renderer's counts. They need a window; headless they say so.
#include <functional>

#include "app/console/console.h"

namespace tw::app {

class Presenter;

// `presenter` returns the current presenter, or nullptr while there is no window.
void addRenderCommands(console::Console& console, std::function<Presenter*()> presenter);

}  // namespace tw::app
