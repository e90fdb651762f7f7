#include "game/traffic/traffic_types.h"

#include "game/traffic/aifly.h"
#include "game/traffic/dravik_motorcycle_controller.h"
#include "runtime/physics/rigidbody.h"
#include "runtime/physics/wheel_collider.h"

namespace tw::game {

void registerTrafficTypes(TypeRegistry& types) {
  using B = DravikMotorcycleController;
  types.add<B>("DravikMotorcycleController")
      .field("rigid", &B::rigid)
      .field("FrontWheelCollider", &B::FrontWheelCollider)
      .field("RearWheelCollider", &B::RearWheelCollider)
      .field("FrontWheelTransform", &B::FrontWheelTransform)
      .field("RearWheelTransform", &B::RearWheelTransform)
      .field("Fender", &B::Fender)
      .field("SteeringHandlebar", &B::SteeringHandlebar)
      .field("COM", &B::COM)
      .field("chassis", &B::chassis)
      .field("chassisVerticalLean", &B::chassisVerticalLean)
      .field("chassisHorizontalLean", &B::chassisHorizontalLean)
      .field("verticalLean", &B::verticalLean)
      .field("horizontalLean", &B::horizontalLean)
      .field("engineTorqueCurve", &B::engineTorqueCurve)
      .field("currentGear", &B::currentGear)
      .field("EngineTorque", &B::EngineTorque)
      .field("Brake", &B::Brake)
      .field("Speed", &B::Speed)
      .field("maxSpeed", &B::maxSpeed)
      .field("motorInput", &B::motorInput)
      .field("crashed", &B::crashed)
      .field("changingGear", &B::changingGear)
      .field("reversing", &B::reversing)
      .field("brakingNow", &B::brakingNow)
      .field("RotationValue1", &B::RotationValue1)
      .field("RotationValue2", &B::RotationValue2)
      .field("pathGroup", &B::pathGroup)
      .field("path", &B::path)
      .field("curentObj", &B::curentObj)
      .field("DefaultValue", &B::DefaultValue)
      .field("distance", &B::distance)
      .field("maxsteer", &B::maxsteer)
      .field("MaxSpeed", &B::MaxSpeed)
      .field("TurnSpeed", &B::TurnSpeed)
      .field("IsRunnable", &B::IsRunnable)
      .field("Reset", &B::Reset)
      .field("MyOldPosition", &B::MyOldPosition)
      .field("MyOldRotation", &B::MyOldRotation)
      .field("MyLastPosition", &B::MyLastPosition)
      .field("ResetTime", &B::ResetTime)
      .handler("ResetMe", &B::ResetMe)
      .handler("BreakCar", &B::BreakCar);
  types.add<AIFLY>("AIFLY").field("abc", &AIFLY::abc);
}

}  // namespace tw::game
