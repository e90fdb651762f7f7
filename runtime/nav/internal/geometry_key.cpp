// What a navigation cache is keyed by, the same for every build of the game.
#include "runtime/nav/internal/nav_data.h"

namespace tw::nav_detail {

uint64_t geometryKey(const NavGeometry& g, const NavBuildSettings& s) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  auto mix = [&h](const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  };
  mix(g.corners.data(), g.corners.size() * sizeof(float));
  mix(g.walkable.data(), g.walkable.size());
  const float fields[] = {s.cellSize, s.cellHeight, s.agentHeight, s.agentRadius, s.agentMaxClimb, s.agentMaxSlope};
  mix(fields, sizeof fields);
  return h;
}

}  // namespace tw::nav_detail
