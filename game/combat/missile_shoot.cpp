/*
 * Steers a guided missile and settles what its impact does. onFrame moves the missile only while
 * it has a target; onCollisionEnter picks the wreck and the effect's lifetime by the tag hit, and
 * explode places the effect and gives the missile back to the pool. The flag spent_ links them:
 * once set, it stops steering and further hits until onEnable clears it.
 */
#include "game/combat/missile_shoot.h"

#include "game/combat/effect_placement.h"
#include "game/combat/weapons.h"
#include "game/state/bg_sound.h"
#include "runtime/core/object_pool.h"
#include "runtime/core/reflection.h"
#include "runtime/physics/collider.h"

namespace tw::game {

void MissileShoot::onStart() {
  if (Object* wreck = Car_Prefab.get()) wreck->setActive(false);
  Sound = findSoundManager(world());
}

void MissileShoot::onEnable() { spent_ = false; }

void MissileShoot::onFrame() {
  Object* target = Target_AI.get();
  if (!target || spent_) return;
  Transform& t = transform();
  const float dt = time().frameTime;
  const Vec3 to = target->transform().position() - t.position();
  if (glm::length(to) > 1e-4f) {
    const Quat wanted = math::lookRotation(glm::normalize(to), math::kUp);
    // At 1/60 s a frame this takes about a sixth of the remaining turn. The cap matters from 0.1 s
    // up, where the factor would pass 1 and overshoot.
    t.setRotation(math::slerp(t.rotation(), wanted, std::min(1.0f, kTurnRate * dt)));
  }
  // Moves along its own nose, not straight at the target, so the path curves while it turns.
  t.setPosition(t.position() + t.forward() * (static_cast<float>(Speed) * dt));
}

void MissileShoot::explode(const Collision& c, double lifetime) {
  const auto pose = effectPose(c);
  if (!pose) return;
  spawnEffect(world(), explosion, *pose, lifetime);
  spent_ = true;
  ObjectPool::of(world()).giveBack(object());
}

void MissileShoot::onCollisionEnter(const Collision& c) {
  // Contacts are tested here too, because explode gives up without them, after the sound and the
  // wreck would already have happened.
  if (spent_ || object().markedForRemoval() || c.contacts.empty()) return;
  const std::string& tag = hitTag(c);
  BGSound* sound = Sound.get();
  if (tag == "Road" || tag == "CITY" || tag == "Meatal") {
    if (sound) sound->Expode();
    explode(c, tag == "Meatal" ? kVehicleExplosionLifetime : kExplosionLifetime);
  } else if (tag == "AICar") {
    if (const Object* wreck = Car_Prefab.get()) {
      // The wreck marks where the vehicle stood; the vehicle itself goes back to its start.
      const Object* vehicle = c.object ? c.object : &c.collider->object();
      Object& copy = world().instantiate(*wreck, vehicle->transform().position(), vehicle->transform().rotation());
      // onStart switched the wreck template off, so the copy is switched on explicitly.
      copy.setActive(true);
    }
    if (sound) sound->Expode();
    if (weapons* live = weapons::instance(world())) live->Shoot_Target = nullptr;
    explode(c, kVehicleExplosionLifetime);
  } else if (tag == "Untagged") {
    if (sound) sound->Expode();
    explode(c, -1.0);  // this explosion stays
  }
}

void registerMissileShootType(TypeRegistry& types) {
  types.add<MissileShoot>("MissileShoot")
      .field("Explose", &MissileShoot::explosion)
      .field("Target_AI", &MissileShoot::Target_AI)
      .field("Car_Prefab", &MissileShoot::Car_Prefab)
      .field("Speed", &MissileShoot::Speed).range(0, 1000).unit("m/s")
      .field("Sound", &MissileShoot::Sound);
}

}  // namespace tw::game
