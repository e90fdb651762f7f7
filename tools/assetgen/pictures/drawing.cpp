/*
 * Builds point lists for stars and arcs, and paints shapes with a dark rim by layering two fills.
 */
#include "tools/assetgen/pictures/drawing.h"

#include <cmath>

#include "tools/assetgen/audio/signal.h"

namespace tw::assetgen {

std::vector<Vec2> closed(std::vector<Vec2> points) {
  // The stroke needs the first point repeated to draw the last side; front() on an empty list
  // would be undefined.
  if (!points.empty()) points.push_back(points.front());
  return points;
}

void fill_outlined(Canvas& canvas, const std::vector<Vec2>& outline, const Paint& fill, Rgba edge, float edge_width) {
  // The stroke straddles the outline and the fill covers its inner half, so an edge_width of 6
  // shows as 3.
  canvas.fill(unite(stroke(closed(outline), edge_width), polygon(outline)), solid(edge));
  canvas.fill(polygon(outline), fill);
}

std::vector<Vec2> star_points(Vec2 c, float outer, float inner_ratio) {
  std::vector<Vec2> pts;
  for (int i = 0; i < 10; ++i) {
    // Starts at the top, since y grows downwards, and steps 36 degrees between tips and notches.
    const float a = -kTau / 4 + i * kTau / 10;
    const float r = i % 2 == 0 ? outer : outer * inner_ratio;
    pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return pts;
}

std::vector<Vec2> arc_points(Vec2 c, float radius, float from, float to, int segments) {
  std::vector<Vec2> pts;
  // Yields segments + 1 points; segments must be at least 1, as it is the divisor.
  for (int i = 0; i <= segments; ++i) {
    const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(segments);
    pts.push_back({c.x + radius * std::cos(a), c.y + radius * std::sin(a)});
  }
  return pts;
}

}  // namespace tw::assetgen
