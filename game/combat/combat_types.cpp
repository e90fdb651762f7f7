#include "game/combat/weapons.h"
#include "game/state/bg_sound.h"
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
}

}  // namespace tw::game
