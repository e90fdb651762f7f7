/*
 * Adds the marker component and its one flag to a type registry.
 */
#include "runtime/nav/nav_walkable.h"

#include "runtime/core/reflection.h"

namespace tw {

void registerNavWalkableType(TypeRegistry& types) {
  types.add<NavWalkable>("NavWalkable").field("walkable", &NavWalkable::walkable);
}

}  // namespace tw
