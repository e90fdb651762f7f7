/*
 * Gathers the vehicle component registrations into one call, so a caller needs only this function
 * to register them.
 */
#include "kits/vehicle/vehicle_kit_types.h"

#include "kits/vehicle/car_controller.h"
#include "kits/vehicle/car_wheel.h"
#include "kits/vehicle/driving_panel.h"

namespace tw::vehicle {

void registerVehicleKitTypes(TypeRegistry& types) {
  registerCarControllerType(types);
  registerCarWheelType(types);
  registerDrivingPanelType(types);
}

}  // namespace tw::vehicle
