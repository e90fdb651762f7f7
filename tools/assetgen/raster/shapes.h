#pragma once
// Shapes as inside-tests plus a bounding box: the canvas samples each pixel many times, which
// gives anti-aliased edges for any shape without per-shape edge maths.
#include <functional>
#include <vector>

#include "tools/assetgen/raster/geometry.h"

namespace tw::assetgen {

struct Shape {
  Box bounds;
  std::function<bool(Vec2)> contains;
};

Shape circle(Vec2 centre, float radius);
Shape ellipse(Vec2 centre, float radius_x, float radius_y);
// Non-zero winding, so self-overlapping outlines still fill solid.
Shape polygon(std::vector<Vec2> points);
Shape rounded_rect(Box box, float radius);
// A polyline of the given width with round joins and caps.
Shape stroke(std::vector<Vec2> points, float width);
// Annular arc of a circle between two angles (radians, 0 = +x, clockwise on screen).
Shape arc_stroke(Vec2 centre, float radius, float width, float angle_from, float angle_to);

Shape unite(Shape a, Shape b);
Shape subtract(Shape a, Shape cut);
Shape intersect(Shape a, Shape b);

}  // namespace tw::assetgen
