#pragma once
// Drawing conventions shared by the icons: a dark outline around every filled silhouette keeps
// the icons readable over both sky and city.
#include <vector>

#include "tools/assetgen/raster/canvas.h"

namespace tw::assetgen {

// Outline first (a round-joined stroke of the closed outline), then the fill on top.
void fill_outlined(Canvas& canvas, const std::vector<Vec2>& outline, const Paint& fill, Rgba edge, float edge_width);

std::vector<Vec2> closed(std::vector<Vec2> points);
std::vector<Vec2> star_points(Vec2 centre, float outer_radius, float inner_ratio);
// Points along a circle arc (radians, clockwise on screen), inclusive of both ends.
std::vector<Vec2> arc_points(Vec2 centre, float radius, float from, float to, int segments);

}  // namespace tw::assetgen
