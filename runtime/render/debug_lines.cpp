/*
 * Breaks wire spheres and boxes into single segments handed to line(), which stores each with the
 * colour set at that moment.
 */
#include "runtime/render/debug_lines.h"

#include <cmath>

namespace tw {

void DebugLines::wireSphere(Vec3 centre, float radius) {
  constexpr int kSteps = 16;
  const auto ring = [&](auto at) {
    for (int i = 0; i < kSteps; ++i) {
      const float a0 = 2.0f * math::kPi * static_cast<float>(i) / kSteps;
      // The last step ends at a full turn, which closes the ring.
      const float a1 = 2.0f * math::kPi * static_cast<float>(i + 1) / kSteps;
      line(centre + radius * at(a0), centre + radius * at(a1));
    }
  };
  ring([](float a) { return Vec3(std::cos(a), std::sin(a), 0.0f); });
  ring([](float a) { return Vec3(std::cos(a), 0.0f, std::sin(a)); });
  ring([](float a) { return Vec3(0.0f, std::cos(a), std::sin(a)); });
}

void DebugLines::wireBox(Vec3 centre, Vec3 halfSize, Quat rotation) {
  Vec3 corner[8];
  for (int i = 0; i < 8; ++i) {
    const Vec3 s((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
    corner[i] = centre + rotation * (s * halfSize);
  }
  // Corners whose indices differ in one bit share an edge. Starting only where that bit is clear
  // draws each edge once: corner 0 starts three, corner 7 none.
  for (int i = 0; i < 8; ++i)
    for (const int bit : {1, 2, 4})
      if (!(i & bit)) line(corner[i], corner[i | bit]);
}

}  // namespace tw
