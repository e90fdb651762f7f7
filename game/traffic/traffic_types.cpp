/*
 * Enters the motorbike and the AiFly component into one registry, through each type's own
 * function.
 */
#include "game/traffic/traffic_types.h"

#include "game/traffic/aifly.h"
#include "game/traffic/dravik_motorcycle_controller.h"

namespace tw::game {

void registerTrafficTypes(TypeRegistry& types) {
  registerMotorcycleControllerType(types);
  registerAiFlyType(types);
}

}  // namespace tw::game
