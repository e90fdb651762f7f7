/*
 * Draws a reset path as line segments that join this object's descendants in the order they are
 * visited.
 */
#include "game/vehicle/resetpoints.h"

#include "runtime/core/reflection.h"
#include "runtime/render/debug_lines.h"

namespace tw::game {

void Resetpoints::drawGizmos(DebugLines& out) {
  out.color = rayColor;
  path.clear();
  object().forEachDescendant([&](Object& o) { path.emplace_back(&o); });
  // Starting at 1 gives each segment a predecessor: four points yield three lines and three
  // spheres, and a single point draws nothing.
  for (std::size_t i = 1; i < path.size(); ++i) {
    const Object* a = path[i - 1].get();
    const Object* b = path[i].get();
    if (!a || !b) continue;
    out.line(a->transform().position(), b->transform().position());
    out.wireSphere(b->transform().position(), kSphereRadius);
  }
}

void registerResetpointsType(TypeRegistry& types) {
  types.add<Resetpoints>("Resetpoints").field("rayColor", &Resetpoints::rayColor).field("path", &Resetpoints::path).viewOnly();
}

}  // namespace tw::game
