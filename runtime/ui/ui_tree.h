#pragma once
// The order the UI is drawn in: canvases by sort order (ties in hierarchy order), then each
// canvas's shown objects depth-first in child order. Later is on top, so hit tests walk it
// backwards. Drawing and hit testing share this walk so what is seen is what is hit.
#include <functional>

#include "runtime/core/world.h"

namespace tw {

class Canvas;

// Canvases that are not inside another canvas (a nested canvas draws with its parent).
std::vector<Canvas*> rootCanvasesInDrawOrder(const World& world);
// Calls f on every object shown under the canvases, in draw order, the canvas objects included.
void forEachShownUiObject(const World& world, const std::function<void(Object&)>& f);

}  // namespace tw
