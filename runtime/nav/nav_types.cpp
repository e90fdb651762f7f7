/*
 * Gathers the navigation components' registrations behind one call, markers before agents.
 */
#include "runtime/nav/nav_types.h"

#include "runtime/nav/nav_agent.h"
#include "runtime/nav/nav_walkable.h"

namespace tw {

void registerNavTypes(TypeRegistry& types) {
  registerNavWalkableType(types);
  registerNavAgentType(types);
}

}  // namespace tw
