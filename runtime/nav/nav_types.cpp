#include "runtime/nav/nav_types.h"

#include "runtime/core/reflection.h"
#include "runtime/nav/nav_agent.h"
#include "runtime/nav/nav_walkable.h"

namespace tw {

void registerNavTypes(TypeRegistry& types) {
  types.add<NavWalkable>("NavWalkable").field("walkable", &NavWalkable::walkable);
  types.add<NavAgent>("NavAgent")
      .field("speed", &NavAgent::speed)
      .field("angularSpeed", &NavAgent::angularSpeed)
      .field("acceleration", &NavAgent::acceleration)
      .field("stoppingDistance", &NavAgent::stoppingDistance);
}

}  // namespace tw
