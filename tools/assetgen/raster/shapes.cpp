/*
 * Builds shapes as a bounding box paired with a test for one point. Each test captures its own
 * copy of the geometry, so a shape outlives the arguments it was made from. The combining
 * functions wrap the tests of their inputs in a new one, and chained calls therefore nest. The box
 * must enclose every point the test accepts, because the canvas looks nowhere else.
 */
#include "tools/assetgen/raster/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tw::assetgen {
namespace {

Box bounds_of(const std::vector<Vec2>& points, float pad) {
  // Starting from the first point means the list must not be empty.
  Box b{points.front().x, points.front().y, points.front().x, points.front().y};
  for (Vec2 p : points) {
    b.x0 = std::min(b.x0, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x);
    b.y1 = std::max(b.y1, p.y);
  }
  return {b.x0 - pad, b.y0 - pad, b.x1 + pad, b.y1 + pad};
}

float distance_to_segment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = dot(ab, ab);
  // Clamping t to the segment makes points beyond an end measure to that end, which gives strokes
  // their round caps and joins. A zero-length segment acts as a point.
  const float t = len2 > 0 ? std::clamp(dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return length(p - (a + ab * t));
}

}  // namespace

Shape circle(Vec2 c, float r) {
  return {{c.x - r, c.y - r, c.x + r, c.y + r}, [c, r](Vec2 p) { return dot(p - c, p - c) <= r * r; }};
}

Shape ellipse(Vec2 c, float rx, float ry) {
  return {{c.x - rx, c.y - ry, c.x + rx, c.y + ry}, [c, rx, ry](Vec2 p) {
            const float dx = (p.x - c.x) / rx, dy = (p.y - c.y) / ry;
            return dx * dx + dy * dy <= 1.0f;
          }};
}

Shape polygon(std::vector<Vec2> points) {
  const Box b = bounds_of(points, 0);
  return {b, [pts = std::move(points)](Vec2 p) {
            int winding = 0;
            for (std::size_t i = 0, n = pts.size(); i < n; ++i) {
              const Vec2 a = pts[i], c = pts[(i + 1) % n];
              // The sign tells on which side of the edge a to c the point lies, so only edges
              // crossing the row on one side of it are counted.
              const float side = (c.x - a.x) * (p.y - a.y) - (p.x - a.x) * (c.y - a.y);
              // One end of the height range is inclusive and the other is not, so a vertex level
              // with p is not counted twice and horizontal edges never count.
              if (a.y <= p.y) {
                if (c.y > p.y && side > 0) ++winding;
              } else if (c.y <= p.y && side < 0) {
                --winding;
              }
            }
            return winding != 0;
          }};
}

Shape rounded_rect(Box box, float r) {
  return {box, [box, r](Vec2 p) {
            // The clamp finds the nearest point of the box shrunk by r, and p must be within r of
            // it. The radius may not exceed half of either side, since std::clamp needs its low
            // limit at or below its high one.
            const float cx = std::clamp(p.x, box.x0 + r, box.x1 - r);
            const float cy = std::clamp(p.y, box.y0 + r, box.y1 - r);
            return p.x >= box.x0 && p.x <= box.x1 && p.y >= box.y0 && p.y <= box.y1 &&
                   dot(p - Vec2{cx, cy}, p - Vec2{cx, cy}) <= r * r;
          }};
}

Shape stroke(std::vector<Vec2> points, float width) {
  const float half = width * 0.5f;
  const Box b = bounds_of(points, half);
  return {b, [pts = std::move(points), half](Vec2 p) {
            if (pts.size() == 1) return length(p - pts[0]) <= half;
            for (std::size_t i = 0; i + 1 < pts.size(); ++i)
              if (distance_to_segment(p, pts[i], pts[i + 1]) <= half) return true;
            return false;
          }};
}

Shape arc_stroke(Vec2 c, float radius, float width, float from, float to) {
  const float half = width * 0.5f;
  const float outer = radius + half;
  return {{c.x - outer, c.y - outer, c.x + outer, c.y + outer}, [=](Vec2 p) {
            const float d = length(p - c);
            if (std::abs(d - radius) > half) return false;
            constexpr float kTau = 2 * std::numbers::pi_v<float>;
            float a = std::atan2(p.y - c.y, p.x - c.x) - from;
            // Wraps the angle past the start into one turn, so arcs may begin at a negative angle
            // or cross the atan2 seam. From 0, straight up is -1.571 and becomes 4.712.
            a -= kTau * std::floor(a / kTau);
            return a <= to - from;
          }};
}

Shape unite(Shape a, Shape b) {
  const Box box{std::min(a.bounds.x0, b.bounds.x0), std::min(a.bounds.y0, b.bounds.y0),
                std::max(a.bounds.x1, b.bounds.x1), std::max(a.bounds.y1, b.bounds.y1)};
  return {box, [a = std::move(a.contains), b = std::move(b.contains)](Vec2 p) { return a(p) || b(p); }};
}

Shape subtract(Shape a, Shape cut) {
  // Cutting can only remove points, so the box of a still encloses the result.
  return {a.bounds, [a = std::move(a.contains), c = std::move(cut.contains)](Vec2 p) { return a(p) && !c(p); }};
}

Shape intersect(Shape a, Shape b) {
  // For boxes that do not overlap this comes out inverted, and the combined test accepts nothing.
  const Box box{std::max(a.bounds.x0, b.bounds.x0), std::max(a.bounds.y0, b.bounds.y0),
                std::min(a.bounds.x1, b.bounds.x1), std::min(a.bounds.y1, b.bounds.y1)};
  return {box, [a = std::move(a.contains), b = std::move(b.contains)](Vec2 p) { return a(p) && b(p); }};
}

}  // namespace tw::assetgen
