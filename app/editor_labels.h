#pragma once
// The editor view's text labels (checkpoint numbers), placed over the 3D view at the screen
// position of their world point, each on a dark plate so it reads over sky and roofs alike.
#include "runtime/math/math.h"

struct ImDrawList;

namespace tw {
class DebugLines;
}

namespace tw::app {

// `uiScale` is the window's height over 720; labels behind the camera are left out.
void drawEditorLabels(const DebugLines& lines, const Mat4& viewProjection, Vec2 screen, float uiScale, ImDrawList& list);

}  // namespace tw::app
