#include "tools/assetgen/pictures/drawing.h"
#include "tools/assetgen/pictures/pictures.h"

namespace tw::assetgen {

Canvas draw_app_icon() {
  Canvas c(256, 256);
  const Rgba ink = rgb8(24, 26, 32);
  // Sky badge.
  c.fill(circle({128, 128}, 124), solid(ink));
  c.fill(circle({128, 128}, 117), linear_gradient({128, 12}, rgb8(110, 190, 255), {128, 244}, rgb8(30, 90, 190)));
  c.fill(intersect(ellipse({128, 206}, 96, 22), circle({128, 128}, 117)), solid(rgb8(20, 55, 120, 0.55f)));  // shadow
  // Wings unfolded behind the hull, swept up and back.
  // Swept and tapered: wide at the hull, narrow at a tip that stays inside the badge.
  const std::vector<Vec2> right_wing{{136, 128}, {212, 62}, {226, 66}, {230, 82}, {186, 148}};
  const Paint wing_paint = linear_gradient({128, 80}, rgb8(255, 220, 90), {128, 160}, rgb8(240, 140, 20));
  fill_outlined(c, right_wing, wing_paint, ink, 6);
  fill_outlined(c, mirrored_x(right_wing, 128), wing_paint, ink, 6);
  const std::vector<Vec2> right_stripe{{140, 132.5f}, {216, 66.5f}, {221, 72.6f}, {145, 138.6f}};
  c.fill(polygon(right_stripe), solid(rgb8(200, 60, 40)));
  c.fill(polygon(mirrored_x(right_stripe, 128)), solid(rgb8(200, 60, 40)));
  // Barrel, turret, hull, tracks: back to front.
  c.fill(stroke({{150, 112}, {226, 96}}, 10 + 6), solid(ink));
  c.fill(stroke({{150, 112}, {226, 96}}, 10), solid(rgb8(90, 110, 60)));
  const Paint olive = linear_gradient({128, 96}, rgb8(150, 180, 90), {128, 170}, rgb8(70, 95, 40));
  fill_outlined(c, {{98, 132}, {104, 104}, {120, 96}, {150, 96}, {164, 108}, {166, 132}}, olive, ink, 6);
  fill_outlined(c, {{46, 136}, {210, 136}, {200, 158}, {56, 158}}, olive, ink, 6);
  c.fill(rounded_rect({46, 152, 210, 194}, 21), solid(ink));
  c.fill(rounded_rect({50, 156, 206, 190}, 17), solid(rgb8(70, 72, 78)));
  for (int i = 0; i < 5; ++i) {
    const Vec2 wheel{68.0f + i * 30.0f, 173};
    c.fill(circle(wheel, 12), solid(rgb8(40, 42, 48)));
    c.fill(circle(wheel, 8), solid(rgb8(160, 164, 172)));
    c.fill(circle(wheel, 3), solid(rgb8(60, 62, 68)));
  }
  c.fill(rounded_rect({112, 102, 150, 108}, 3), solid(rgb8(200, 230, 140, 0.6f)));  // turret highlight
  return c;
}

}  // namespace tw::assetgen
