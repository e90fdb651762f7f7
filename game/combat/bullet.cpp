#include "game/combat/bullet.h"

#include <array>
#include <string_view>

#include "game/combat/effect_placement.h"
#include "runtime/core/object_pool.h"

namespace tw::game {
namespace {

enum class Impact { None, Rock, Metal };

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

void Bullet::onDisable() { cancelInvoke("Destroy_Bullet"); }

void Bullet::Destroy_Bullet() { ObjectPool::of(world()).giveBack(object()); }

void Bullet::onCollisionEnter(const Collision& c) {
  if (spent_ || object().markedForRemoval()) return;
  const Impact impact = impactFor(hitTag(c));
  if (impact == Impact::None) return;
  const auto pose = effectPose(c);
  if (!pose) return;
  if (impact == Impact::Rock)
    spawnEffect(world(), Rock, *pose, kRockLifetime);
  else
    spawnEffect(world(), Meatal, *pose, kMetalLifetime);
  spent_ = true;
  cancelInvoke("Destroy_Bullet");
  Destroy_Bullet();
}

}  // namespace tw::game
