/*
 * Carries a bullet from the pool and back. shootBullet takes one, names its shooter and pushes it
 * off; onEnable starts its lifetime; a contact that counts, or the end of that time, returns it
 * through Destroy_Bullet.
 */
#include "game/combat/bullet.h"

#include <array>
#include <string_view>

#include "game/combat/effect_placement.h"
#include "runtime/core/object_pool.h"
#include "runtime/core/reflection.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/rigidbody.h"

namespace tw::game {
namespace {

enum class Impact { None, Rock, Metal };

// Tags must match exactly, "Meatal" included. A tag not listed gives None, and the bullet flies
// on.
Impact impactFor(std::string_view tag) {
  static constexpr std::array<std::pair<std::string_view, Impact>, 6> kRows{{
      {"Road", Impact::Rock},
      {"CITY", Impact::Rock},
      {"AICar", Impact::Metal},
      {"Meatal", Impact::Metal},
      {"PlayerCar", Impact::Metal},
      {"Untagged", Impact::Rock},
  }};
  for (const auto& [t, impact] : kRows)
    if (t == tag) return impact;
  return Impact::None;
}

}  // namespace

void Bullet::onEnable() {
  spent_ = false;
  invoke("Destroy_Bullet", kLifetime);
}

// A timer left over from this flight could otherwise end the next one early: fired at 0 s and
// reused at 1 s, the bullet would vanish at 2 s, halfway through its time.
void Bullet::onDisable() { cancelInvoke("Destroy_Bullet"); }

void Bullet::Destroy_Bullet() { ObjectPool::of(world()).giveBack(object()); }

bool Bullet::hitsShooter(const Collision& c) const {
  const Object* shooter = Shooter.get();
  if (!shooter) return false;
  if (c.object == shooter) return true;
  // Climbs from the collider that was hit, so a wheel or turret below the shooter counts as the
  // shooter.
  for (const Object* o = c.collider ? &c.collider->object() : nullptr; o; o = o->parent())
    if (o == shooter) return true;
  return false;
}

void Bullet::onCollisionEnter(const Collision& c) {
  if (spent_ || object().markedForRemoval()) return;
  if (hitsShooter(c)) return;
  const Impact impact = impactFor(hitTag(c));
  if (impact == Impact::None) return;
  const auto pose = effectPose(c);
  // Without a pose the bullet isn't spent and a later contact can still count.
  if (!pose) return;
  if (impact == Impact::Rock)
    spawnEffect(world(), Rock, *pose, kRockLifetime);
  else
    spawnEffect(world(), metalImpact, *pose, kMetalLifetime);
  // Set before the return to the pool, so that another contact in the same step can't spawn a
  // second effect or give the bullet back twice.
  spent_ = true;
  cancelInvoke("Destroy_Bullet");
  Destroy_Bullet();
}

Object* shootBullet(World& world, const Object* original, const Transform& at, float force, Object& shooter) {
  if (!original) return nullptr;
  Object& bullet = ObjectPool::of(world).take(*original, at.position(), at.rotation());
  // Set on every shot, as a reused bullet may still name the vehicle that fired it last.
  if (auto* b = bullet.getComponent<Bullet>()) b->Shooter = &shooter;
  if (auto* body = bullet.getComponent<Rigidbody>()) body->addForce(force * at.forward());
  return &bullet;
}

const Object* shooterOf(const Object& projectile) {
  const Bullet* b = projectile.getComponent<Bullet>();
  return b ? b->Shooter.get() : nullptr;
}

void registerBulletType(TypeRegistry& types) {
  types.add<Bullet>("Bullet")
      .field("Rock", &Bullet::Rock)
      .field("Meatal", &Bullet::metalImpact)
      .field("Shooter", &Bullet::Shooter)
      .handler("Destroy_Bullet", &Bullet::Destroy_Bullet);
}

}  // namespace tw::game
