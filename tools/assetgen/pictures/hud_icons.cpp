#include <cmath>
#include <stdexcept>
#include <string>

#include "tools/assetgen/audio/signal.h"
#include "tools/assetgen/pictures/drawing.h"
#include "tools/assetgen/pictures/pictures.h"

namespace tw::assetgen {
namespace {

const Rgba kInk = rgb8(28, 30, 36);  // outline colour shared by the icons
constexpr float kEdge = 7.0f;

void draw_star_at(Canvas& canvas, Vec2 centre, float radius, bool filled) {
  const std::vector<Vec2> pts = star_points(centre, radius, 0.5f);
  if (filled) {
    fill_outlined(canvas, pts,
                  linear_gradient({centre.x, centre.y - radius}, rgb8(255, 234, 120), {centre.x, centre.y + radius * 0.8f},
                                  rgb8(245, 160, 20)),
                  rgb8(120, 62, 0), kEdge);
    // A soft highlight on the upper-left arms reads as a bevel.
    canvas.fill(polygon(star_points({centre.x - radius * 0.06f, centre.y - radius * 0.08f}, radius * 0.55f, 0.5f)),
                solid(rgb8(255, 250, 210, 0.45f)));
  } else {
    fill_outlined(canvas, pts, solid(rgb8(70, 74, 86, 0.75f)), rgb8(150, 154, 166), kEdge * 0.8f);
  }
}

}  // namespace

Canvas draw_plane_icon(PlaneColour colour) {
  Canvas c(128, 128);
  const bool green = colour == PlaneColour::green;
  const Rgba light = green ? rgb8(120, 235, 120) : rgb8(255, 120, 110);
  const Rgba dark = green ? rgb8(30, 150, 55) : rgb8(190, 30, 30);
  // Right half of a top-down plane, nose up; the left half is its mirror image.
  const std::vector<Vec2> right{{64, 10},  {69, 15},  {72, 26},  {72, 46},  {118, 70}, {118, 82},
                                {72, 72},  {70, 96},  {90, 106}, {90, 115}, {66, 112}, {64, 116}};
  std::vector<Vec2> outline = right;
  const std::vector<Vec2> left = mirrored_x(right, 64);
  outline.insert(outline.end(), left.begin() + 1, left.end() - 1);
  fill_outlined(c, outline, linear_gradient({20, 30}, light, {108, 100}, dark), kInk, kEdge);
  // Cockpit canopy.
  c.fill(ellipse({64, 34}, 4.5f, 10), solid(rgb8(230, 245, 255, 0.9f)));
  return c;
}

Canvas draw_star(bool filled) {
  Canvas c(128, 128);
  draw_star_at(c, {64, 67}, 56, filled);
  return c;
}

Canvas draw_star_rating(int filled_stars) {
  if (filled_stars < 0 || filled_stars > 3)
    throw std::out_of_range("draw_star_rating: filled_stars " + std::to_string(filled_stars) + " not in 0..3");
  Canvas c(384, 128);
  // The middle star stands a little larger and higher, like a podium.
  draw_star_at(c, {68, 72}, 48, filled_stars >= 1);
  draw_star_at(c, {192, 64}, 56, filled_stars >= 2);
  draw_star_at(c, {316, 72}, 48, filled_stars >= 3);
  return c;
}

Canvas draw_lock() {
  Canvas c(128, 128);
  // Shackle: a U of thick stroke, outlined by a wider dark stroke under it.
  std::vector<Vec2> shackle{{40, 66}};
  const std::vector<Vec2> top = arc_points({64, 44}, 24, kTau / 2, kTau, 24);
  shackle.insert(shackle.end(), top.begin(), top.end());
  shackle.push_back({88, 66});
  c.fill(stroke(shackle, 14 + kEdge), solid(kInk));
  c.fill(stroke(shackle, 14), linear_gradient({40, 20}, rgb8(225, 230, 238), {88, 66}, rgb8(130, 138, 150)));
  const Box body{26, 58, 102, 118};
  c.fill(rounded_rect({body.x0 - kEdge / 2, body.y0 - kEdge / 2, body.x1 + kEdge / 2, body.y1 + kEdge / 2}, 14), solid(kInk));
  c.fill(rounded_rect(body, 11), linear_gradient({0, body.y0}, rgb8(255, 214, 90), {0, body.y1}, rgb8(215, 140, 20)));
  c.fill(rounded_rect({body.x0 + 5, body.y0 + 4, body.x1 - 5, body.y0 + 12}, 4), solid(rgb8(255, 245, 200, 0.5f)));
  // Keyhole.
  c.fill(unite(circle({64, 82}, 8), polygon({{59, 84}, {69, 84}, {72, 104}, {56, 104}})), solid(rgb8(70, 40, 10)));
  return c;
}

Canvas draw_guidance_arrow() {
  Canvas c(128, 128);
  const std::vector<Vec2> arrow{{64, 8}, {116, 64}, {84, 64}, {84, 118}, {44, 118}, {44, 64}, {12, 64}};
  fill_outlined(c, arrow, linear_gradient({64, 8}, rgb8(255, 240, 110), {64, 118}, rgb8(255, 150, 20)), kInk, kEdge);
  c.fill(polygon({{64, 20}, {98, 57}, {64, 57}}), solid(rgb8(255, 255, 255, 0.25f)));  // lit facet
  return c;
}

Canvas draw_fuel_can() {
  Canvas c(128, 128);
  // Jerry can seen from the side: a tall box with a clipped corner where the spout sits.
  const std::vector<Vec2> body{{48, 20}, {100, 20}, {108, 28}, {108, 116}, {100, 122}, {28, 122},
                               {20, 116}, {20, 48}};
  c.fill(stroke({{30, 40}, {16, 22}}, 12 + kEdge), solid(kInk));  // spout
  c.fill(stroke({{30, 40}, {16, 22}}, 12), solid(rgb8(150, 156, 166)));
  fill_outlined(c, body, linear_gradient({20, 20}, rgb8(240, 70, 60), {108, 122}, rgb8(160, 20, 20)), kInk, kEdge);
  // Carrying handle cut-out and the pressed X that stiffens the side.
  c.fill(rounded_rect({60, 28, 96, 40}, 6), solid(kInk));
  c.fill(stroke({{36, 60}, {94, 110}}, 8), solid(rgb8(120, 10, 10, 0.7f)));
  c.fill(stroke({{94, 60}, {36, 110}}, 8), solid(rgb8(120, 10, 10, 0.7f)));
  c.fill(stroke({{28, 50}, {28, 112}}, 4), solid(rgb8(255, 190, 180, 0.6f)));  // edge highlight
  return c;
}

}  // namespace tw::assetgen
