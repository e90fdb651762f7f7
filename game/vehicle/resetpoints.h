#pragma once
// A development aid on the root of a reset path: when the editor view is on, it shows the path
// as a line from point to point with a small wire sphere at every point after the first. It
// changes nothing in play.
#include <vector>

#include "runtime/core/world.h"

namespace tw {
class DebugLines;
}

namespace tw::game {

class Resetpoints : public Component {
 public:
  static constexpr float kSphereRadius = 0.1f;

  Vec4 rayColor{1.0f, 1.0f, 1.0f, 1.0f};  // colour of the drawn path
  std::vector<Ref<Object>> path;          // the points drawn: the descendants, this object left out

  // Rebuilds `path` and adds the lines and spheres.
  void drawGizmos(DebugLines& out);
};

// Registers Resetpoints with its fields (the path is drawn only: view-only).
void registerResetpointsType(TypeRegistry& types);

}  // namespace tw::game
