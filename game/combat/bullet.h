#pragma once
// A gun bullet, the player's or an AI vehicle's. It is gone 2 s after it was fired, or at its
// first impact on ground, city objects, vehicles or untagged things, where it leaves a short
// impact effect; other surfaces (buildings, say) it bounces off and flies on. It deals no damage
// itself: the vehicle it hits reacts to its "Bullet" tag. A bullet never hits whoever fired it:
// a car driving after its own shots would otherwise wear down its own hit budget.
#include "runtime/core/world.h"
#include "runtime/physics/contact.h"

namespace tw::game {

class Bullet : public Component, public ContactListener {
 public:
  Ref<Object> Rock;    // impact on ground, city objects and untagged things
  Ref<Object> metalImpact;  // impact on vehicles and metal ("Meatal" in files)
  Ref<Object> Shooter;  // the vehicle that fired it, set at each shot


  static constexpr double kLifetime = 2.0;
  static constexpr double kRockLifetime = 1.5;
  static constexpr double kMetalLifetime = 1.2;

  // A pooled bullet is enabled again for every shot, so its 2 s start at every enable.
  void onEnable() override;
  void onDisable() override;
  void onCollisionEnter(const Collision& c) override;

  void Destroy_Bullet();

  // Whether a contact is with the shooter (its body or any of its parts).
  bool hitsShooter(const Collision& c) const;

 private:
  bool spent_ = false;  // hit something this flight: later contacts of the same frame are ignored
};

// A bullet from the pool at the muzzle `at`, fired by `shooter` with `force` along the muzzle's
// forward axis; null without a template.
Object* shootBullet(World& world, const Object* original, const Transform& at, float force, Object& shooter);
// The shooter of a bullet object, or null for anything else.
const Object* shooterOf(const Object& projectile);

// Registers Bullet with its fields and its Destroy_Bullet handler.
void registerBulletType(TypeRegistry& types);

}  // namespace tw::game
