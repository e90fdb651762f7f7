#pragma once
namespace tw {
class TypeRegistry;
}

namespace tw::vehicle {
// Registers CarController, CarWheel and DrivingPanel with their fields. Needs the physics and
// button types registered first (the references name them).
void registerVehicleKitTypes(TypeRegistry& types);
}  // namespace tw::vehicle
