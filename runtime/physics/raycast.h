#pragma once
#include <cstdint>

#include "runtime/math/math.h"

namespace tw {

class Collider;
class Rigidbody;

inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
inline constexpr uint32_t layerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

enum class QueryTriggers { Ignore, Collide };

struct RaycastHit {
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;    // the collider hit (a child of a body, or static)
  Rigidbody* rigidbody = nullptr;  // its body, if any
};

// A collider whose bounds meet a queried box.
struct OverlapHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the body it is part of, if any
};

}  // namespace tw
