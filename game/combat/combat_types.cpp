#include "game/combat/ai_car.h"
#include "game/combat/body.h"
#include "game/combat/bullet.h"
#include "game/combat/fire_controls.h"
#include "game/combat/look_player.h"
#include "game/combat/missile_shoot.h"
#include "game/combat/weapons.h"
#include "game/state/bg_sound.h"
#include "runtime/nav/nav_agent.h"
#include "runtime/physics/rigidbody.h"
#include "runtime/physics/wheel_collider.h"
#include "runtime/render/mesh_renderer.h"

namespace tw::game {

void registerCombatTypes(TypeRegistry& types) {
  types.add<weapons>("weapons")
      .field("GunEnd_position", &weapons::GunEnd_position)
      .field("Missile", &weapons::Missile)
      .field("ForceShoot", &weapons::ForceShoot)
      .field("Muzzle", &weapons::Muzzle)
      .field("MuzzleLifeTime", &weapons::MuzzleLifeTime)
      .field("Missile_End_Position", &weapons::Missile_End_Position)
      .field("Missile_Object", &weapons::Missile_Object)
      .field("Missile_Shoot", &weapons::Missile_Shoot)
      .field("Missile_Muzzle", &weapons::Missile_Muzzle)
      .field("FireC", &weapons::FireC)
      .field("nxt", &weapons::nxt)
      .field("Next", &weapons::Next)
      .field("bodyRenderer", &weapons::bodyRenderer)
      .field("Shoot_Target", &weapons::Shoot_Target)
      .field("Sound", &weapons::Sound)
      .handler("Fire_On", &weapons::Fire_On)
      .handler("Fire_OFF", &weapons::Fire_OFF)
      .handler("Missile_Fire", &weapons::Missile_Fire)
      .handler("Fire_Bullet", &weapons::Fire_Bullet)
      .handler("Fire_Missile", &weapons::Fire_Missile);
  types.add<Bullet>("Bullet")
      .field("Rock", &Bullet::Rock)
      .field("Meatal", &Bullet::Meatal)
      .field("Shooter", &Bullet::Shooter)
      .handler("Destroy_Bullet", &Bullet::Destroy_Bullet);
  types.add<MissileShoot>("MissileShoot")
      .field("Explose", &MissileShoot::Explose)
      .field("Target_AI", &MissileShoot::Target_AI)
      .field("Car_Prefab", &MissileShoot::Car_Prefab)
      .field("Speed", &MissileShoot::Speed)
      .field("Sound", &MissileShoot::Sound);
  types.add<AI_Car>("AI_Car")
      .field("pathGroup", &AI_Car::pathGroup)
      .field("path", &AI_Car::path)
      .field("curentObj", &AI_Car::curentObj)
      .field("DefaultValue", &AI_Car::DefaultValue)
      .field("distance", &AI_Car::distance)
      .field("maxsteer", &AI_Car::maxsteer)
      .field("maxTroque", &AI_Car::maxTroque)
      .field("decellarationSpeed", &AI_Car::decellarationSpeed)
      .field("MaxSpeed", &AI_Car::MaxSpeed)
      .field("TurnSpeed", &AI_Car::TurnSpeed)
      .field("topSpeed", &AI_Car::topSpeed)
      .field("speed", &AI_Car::speed)
      .field("FrontLeftWheel", &AI_Car::FrontLeftWheel)
      .field("FrontRightWheel", &AI_Car::FrontRightWheel)
      .field("RearLeftWheel", &AI_Car::RearLeftWheel)
      .field("RearRightWheel", &AI_Car::RearRightWheel)
      .field("MyCarRB", &AI_Car::MyCarRB)
      .field("centerofMass1", &AI_Car::centerofMass1)
      .field("Gun_EndPosition", &AI_Car::Gun_EndPosition)
      .field("Bullet", &AI_Car::Bullet)
      .field("ForceShoot", &AI_Car::ForceShoot)
      .field("Muzzle", &AI_Car::Muzzle)
      .field("MuzzleLifeTime", &AI_Car::MuzzleLifeTime)
      .field("nxt", &AI_Car::nxt)
      .field("LookPlayer", &AI_Car::LookPlayer)
      .field("Agent", &AI_Car::Agent)
      .field("Target", &AI_Car::Target)
      .field("Distance", &AI_Car::Distance)
      .field("Chase", &AI_Car::Chase)
      .field("IsRunnable", &AI_Car::IsRunnable)
      .field("M", &AI_Car::M)
      .field("Reset", &AI_Car::Reset)
      .field("MyOldPosition", &AI_Car::MyOldPosition)
      .field("MyOldRotation", &AI_Car::MyOldRotation)
      .field("Demage", &AI_Car::Demage)
      .field("LifeAI", &AI_Car::LifeAI)
      .field("StuckTime", &AI_Car::StuckTime)
      .range(1.0, 600.0)
      .field("HoldBrake", &AI_Car::HoldBrake)
      .range(0.0, 100000.0)
      .field("StuckCheckPosition", &AI_Car::StuckCheckPosition)
      .handler("ResetMe", &AI_Car::ResetMe)
      .handler("Ai_Fire", &AI_Car::Ai_Fire)
      .handler("BreakCar", &AI_Car::BreakCar);
  types.add<LookPlayer>("LookPlayer")
      .field("Target_Player", &LookPlayer::Target_Player)
      .field("look", &LookPlayer::look);
  types.add<Body>("Body").field("BodyA", &Body::BodyA);
  types.add<FireControls>("FireControls")
      .field("FireButton", &FireControls::FireButton)
      .field("Controller", &FireControls::Controller)
      .handler("Missile_Fire", &FireControls::Missile_Fire);
}

}  // namespace tw::game
