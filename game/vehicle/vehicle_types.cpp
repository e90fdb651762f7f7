/*
 * Hands one type registry to the register functions of the vehicle components in turn, so that a
 * single call covers them; those for the wings, wheels, bounds and gauges each add their type
 * together with its field table.
 */
#include "game/vehicle/car_damage2.h"
#include "game/vehicle/car_plane.h"
#include "game/vehicle/checkpoint_symbols.h"
#include "game/vehicle/dravik_smooth_camera.h"
#include "game/vehicle/fan.h"
#include "game/vehicle/tank_gauges.h"
#include "game/vehicle/wheel_alignment.h"
#include "game/vehicle/world_bounds.h"
#include "game/vehicle/wing_rotation.h"

namespace tw::game {

void registerVehicleTypes(TypeRegistry& types) {
  registerCarPlaneType(types);
  registerCheckpointSymbolsType(types);
  registerWingRotationType(types);
  registerFanType(types);
  registerCarDamage2Type(types);
  registerDravikSmoothCameraType(types);
  registerWheelAlignmentType(types);
  registerWorldBoundsType(types);
  registerTankGaugesType(types);
}

}  // namespace tw::game
