#pragma once
// Impact effects stand on the surface that was hit: spawned at the first contact point with
// their up axis turned onto the contact normal.
#include <optional>

#include "runtime/core/world.h"
#include "runtime/physics/contact.h"

namespace tw::game {

// The placement of an effect for this collision, or nothing when it has no contact points.
struct EffectPose {
  Vec3 position;
  Quat rotation;
};
std::optional<EffectPose> effectPose(const Collision& c);

// Spawns a pooled copy of `effect` at `pose`; it is given back after `lifetime` seconds of game
// time, or stays for good when `lifetime` is negative. Does nothing without a template.
Object* spawnEffect(World& world, const Ref<Object>& effect, const EffectPose& pose, double lifetime);

// The tag of the collider that was hit (its own object's, which may be a child of a body).
const std::string& hitTag(const Collision& c);

}  // namespace tw::game
