#include "game/combat/weapons.h"
#include "game/vehicle/car_damage2.h"
#include "game/vehicle/car_plane.h"
#include "game/vehicle/checkpoint_symbols.h"
#include "game/vehicle/dravik_smooth_camera.h"
#include "game/vehicle/fan.h"
#include "game/vehicle/tank_gauges.h"
#include "game/vehicle/wheel_alignment.h"
#include "game/vehicle/world_bounds.h"
#include "game/vehicle/wing_rotation.h"
#include "runtime/anim/animation.h"
#include "runtime/physics/wheel_collider.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui/ui_rect.h"
#include "runtime/ui/ui_text.h"

namespace tw::game {

void registerVehicleTypes(TypeRegistry& types) {
  types.add<CarPlane>("CarPlane")
      .field("ResetPoint", &CarPlane::ResetPoint)
      .field("Flying", &CarPlane::Flying)
      .field("FrontLeftWheel", &CarPlane::FrontLeftWheel)
      .field("FrontRightWheel", &CarPlane::FrontRightWheel)
      .field("RearLeftWheel", &CarPlane::RearLeftWheel)
      .field("RearRightWheel", &CarPlane::RearRightWheel)
      .field("JoyObject", &CarPlane::JoyObject)
      .field("mainJoyStics", &CarPlane::mainJoyStics)
      .field("planeimg", &CarPlane::planeimg)
      .field("planegreen", &CarPlane::planegreen)
      .field("planered", &CarPlane::planered)
      .field("AfterBurnerArray", &CarPlane::AfterBurnerArray)
      .field("GAMEOVER", &CarPlane::GAMEOVER)
      .field("Fire", &CarPlane::Fire)
      .field("MoveSkySpeed", &CarPlane::MoveSkySpeed)
      .field("MoveSkySpeedMax", &CarPlane::MoveSkySpeedMax)
      .field("MoveSkySpeedMin", &CarPlane::MoveSkySpeedMin)
      .field("IsSpeedPlane", &CarPlane::IsSpeedPlane)
      .field("brakeTorque", &CarPlane::brakeTorque)
      .field("TakeOffSpeed", &CarPlane::TakeOffSpeed)
      .field("IsFan", &CarPlane::IsFan)
      .field("DestroyFan", &CarPlane::DestroyFan)
      .field("IsMainFan", &CarPlane::IsMainFan)
      .field("IsTriger", &CarPlane::IsTriger)
      .field("speed", &CarPlane::speed)
      .field("CareerModePlayArea", &CarPlane::CareerModePlayArea)
      .field("path", &CarPlane::path)
      .property<bool>("IsFlyCar", [](const CarPlane& c) { return c.IsFlyCar(); },
                      [](CarPlane& c, bool v) { c.IsFlyCar() = v; })
      .handler("PlaneTakeClick", &CarPlane::PlaneTakeClick)
      .handler("ResetCar", &CarPlane::ResetCar)
      .handler("ResetPlaneImage", &CarPlane::ResetPlaneImage)
      .handler("BurnerStart", &CarPlane::BurnerStart)
      .handler("BurnerStop", &CarPlane::BurnerStop)
      .handler("ItsHeadech", &CarPlane::ItsHeadech)
      .handler("FlyingWheelCheck", &CarPlane::FlyingWheelCheck)
      .handler("LandingPlane1", &CarPlane::LandingPlane1)
      .handler("LandingPlane2", &CarPlane::LandingPlane2)
      .handler("CheckPointSound", &CarPlane::CheckPointSound);
  types.add<CheckpointSymbols>("CheckpointSymbols");
  types.add<wingrotation>("wingrotation")
      .property<bool>("wingstart", [](const wingrotation& r) { return wingrotation::wingstart(r.world()); },
                      [](wingrotation& r, bool v) { wingrotation::wingstart(r.world()) = v; });
  types.add<Fan>("Fan")
      .field("DM", &Fan::DM)
      .field("Imain", &Fan::Imain)
      .field("Check", &Fan::Check)
      .field("Wings", &Fan::Wings)
      .handler("ItsMe", &Fan::ItsMe);
  types.add<CarDamage2>("CarDamage2").field("Wings", &CarDamage2::Wings).handler("RepairCAR", &CarDamage2::RepairCAR);
  types.add<DravikSmoothCamera>("DravikSmoothCamera")
      .field("target", &DravikSmoothCamera::target)
      .field("distance", &DravikSmoothCamera::distance)
      .field("height", &DravikSmoothCamera::height)
      .field("heightDamping", &DravikSmoothCamera::heightDamping)
      .field("rotationDamping", &DravikSmoothCamera::rotationDamping)
      .field("rotationVector", &DravikSmoothCamera::rotationVector)
      .field("camint", &DravikSmoothCamera::camint)
      .field("k", &DravikSmoothCamera::k)
      .field("UserCar", &DravikSmoothCamera::UserCar)
      .field("lookHeight", &DravikSmoothCamera::lookHeight)
      .field("lookAhead", &DravikSmoothCamera::lookAhead)
      .field("surfaceMargin", &DravikSmoothCamera::surfaceMargin)
      .field("snapDistance", &DravikSmoothCamera::snapDistance)
      .handler("CameraClick", &DravikSmoothCamera::CameraClick)
      .handler("ClickSound", &DravikSmoothCamera::ClickSound);
  types.add<WheelAlignment>("WheelAlignment")
      .field("correspondingCollider", &WheelAlignment::correspondingCollider)
      .field("rotationValue", &WheelAlignment::rotationValue);
  types.add<WorldBounds>("WorldBounds")
      .field("areaMin", &WorldBounds::areaMin)
      .field("areaMax", &WorldBounds::areaMax)
      .field("flightInset", &WorldBounds::flightInset)
      .field("messageSeconds", &WorldBounds::messageSeconds)
      .field("message", &WorldBounds::message)
      .field("messageText", &WorldBounds::messageText)
      .field("messageKey", &WorldBounds::messageKey);
  types.add<TankGauges>("TankGauges")
      .field("speedText", &TankGauges::speedText)
      .field("speedUnit", &TankGauges::speedUnit)
      .field("altitudePanel", &TankGauges::altitudePanel)
      .field("altitudeFill", &TankGauges::altitudeFill)
      .field("altitudeText", &TankGauges::altitudeText)
      .field("ceilingText", &TankGauges::ceilingText)
      .field("altitudeLabel", &TankGauges::altitudeLabel)
      .field("takeOffPanel", &TankGauges::takeOffPanel)
      .field("takeOffText", &TankGauges::takeOffText)
      .field("takeOffFill", &TankGauges::takeOffFill)
      .field("groundHeight", &TankGauges::groundHeight);
}

}  // namespace tw::game
