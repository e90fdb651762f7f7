#pragma once
// A gun bullet, the player's or an AI vehicle's. It is gone 2 s after it was fired, or at its
// first impact on ground, city objects, vehicles or untagged things, where it leaves a short
// impact effect; other surfaces (buildings, say) it bounces off and flies on. It deals no damage
// itself: the vehicle it hits reacts to its "Bullet" tag.
#include "runtime/core/world.h"
#include "runtime/physics/contact.h"

namespace tw::game {

class Bullet : public Component, public ContactListener {
 public:
  Ref<Object> Rock;    // impact on ground, city objects and untagged things
  Ref<Object> Meatal;  // impact on vehicles and metal

  static constexpr double kLifetime = 2.0;
  static constexpr double kRockLifetime = 1.5;
  static constexpr double kMetalLifetime = 1.2;

  // A pooled bullet is enabled again for every shot, so its 2 s start at every enable.
  void onEnable() override;
  void onDisable() override;
  void onCollisionEnter(const Collision& c) override;

  void Destroy_Bullet();

 private:
  bool spent_ = false;  // hit something this flight: later contacts of the same frame are ignored
};

}  // namespace tw::game
