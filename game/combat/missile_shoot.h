#pragma once
// A player missile. With a target it turns toward it and flies at its own speed; without one it
// is a physics body that the launch pushed. On ground, city objects, vehicles, metal or untagged
// things it explodes with the explosion sound; on an AI vehicle it also leaves a wreck where the
// vehicle stood and clears the player's target. The vehicle resets itself on seeing the tag.
#include "runtime/core/world.h"
#include "runtime/physics/contact.h"

namespace tw::game {

class BGSound;

class MissileShoot : public Component, public ContactListener {
 public:
  Ref<Object> explosion;   // explosion effect ("Explose" in files)
  Ref<Object> Target_AI;   // the AI body homed on; empty for an unguided missile
  Ref<Object> Car_Prefab;  // the wreck left where a hit AI vehicle stood
  int Speed = 35;          // guided flight speed, m/s
  Ref<BGSound> Sound;      // the sound manager on "forSound"

  static constexpr float kTurnRate = 10.0f;  // fraction of the remaining turn per second
  static constexpr double kExplosionLifetime = 1.5;
  static constexpr double kVehicleExplosionLifetime = 1.2;

  void onStart() override;
  void onEnable() override;
  void onFrame() override;
  void onCollisionEnter(const Collision& c) override;

 private:
  void explode(const Collision& c, double lifetime);
  bool spent_ = false;
};

// Registers MissileShoot with its fields.
void registerMissileShootType(TypeRegistry& types);

}  // namespace tw::game
