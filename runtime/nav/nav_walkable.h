#pragma once
// Marks the colliders of an object (and its descendants) as navigation input: walkable ground,
// or an obstacle that agents go around.
#include "runtime/core/component.h"

namespace tw {

class NavWalkable : public Component {
 public:
  bool walkable = true;  // false: an obstacle, carved out of the walkable area
};

// Registers NavWalkable with its field.
void registerNavWalkableType(TypeRegistry& types);

}  // namespace tw
