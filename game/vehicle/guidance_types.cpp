/*
 * Gathers three component registrations behind one call, passing the same registry to each in
 * turn.
 */
#include "game/vehicle/guidance_types.h"

#include "game/vehicle/arrow.h"
#include "game/vehicle/bt_scale.h"
#include "game/vehicle/resetpoints.h"

namespace tw::game {

void registerGuidanceTypes(TypeRegistry& types) {
  registerArrowType(types);
  registerBTScaleType(types);
  registerResetpointsType(types);
}

}  // namespace tw::game
