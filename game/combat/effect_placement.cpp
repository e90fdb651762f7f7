/*
 * Turns a collision into a pose on the surface that was hit, and puts pooled effect copies at such
 * poses. It also reads the tag that projectiles choose their reaction by.
 */
#include "game/combat/effect_placement.h"

#include "runtime/core/object_pool.h"
#include "runtime/physics/collider.h"

namespace tw::game {

std::optional<EffectPose> effectPose(const Collision& c) {
  if (c.contacts.empty()) return std::nullopt;
  // Only the first contact counts. A normal of (1, 0, 0) lays the effect's up axis along world x.
  const ContactPoint& p = c.contacts.front();
  // The contact normal points from the surface hit toward the projectile: out of the surface.
  return EffectPose{p.point, math::fromToRotation(math::kUp, p.normal)};
}

Object* spawnEffect(World& world, const Ref<Object>& effect, const EffectPose& pose, double lifetime) {
  const Object* original = effect.get();
  if (!original) return nullptr;
  ObjectPool& pool = ObjectPool::of(world);
  Object& copy = pool.take(*original, pose.position, pose.rotation);
  if (lifetime >= 0) pool.giveBack(copy, lifetime);
  return &copy;
}

const std::string& hitTag(const Collision& c) {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string untagged = "Untagged";
  if (c.collider) return c.collider->object().tag();
  return c.object ? c.object->tag() : untagged;
}

}  // namespace tw::game
