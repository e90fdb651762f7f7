// The house advertisements the offline ads SDK shows: full-screen cards (16:9) for the game's
// own tanks, its career and its free roam, and a banner strip. The texts come from the overlay;
// the cards carry only pictures, so they serve every language.
#include "tools/assetgen/pictures/drawing.h"
#include "tools/assetgen/pictures/pictures.h"

namespace tw::assetgen {

namespace {

const Rgba kInk = rgb8(24, 26, 32);

// Takes the points by value, so callers can pass a literal list or keep their own unscaled one.
// Scaling comes before the shift: local (10, 20) at scale 0.5 and origin (100, 100) lands on (105,
// 110).
std::vector<Vec2> placed(std::vector<Vec2> points, Vec2 origin, float scale) {
  for (Vec2& p : points) p = origin + p * scale;
  return points;
}

// Only the corners are scaled; a caller that rounds the box has to scale the radius itself.
Box placed(Box b, Vec2 origin, float scale) {
  return {origin.x + b.x0 * scale, origin.y + b.y0 * scale, origin.x + b.x1 * scale, origin.y + b.y1 * scale};
}

// Covers the whole canvas, so it has to be the first thing drawn on a card.
void sky(Canvas& c, Rgba top, Rgba bottom) {
  const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
  c.fill(polygon({{0, 0}, {w, 0}, {w, h}, {0, h}}), linear_gradient({0, 0}, top, {0, h}, bottom));
}

// A row of towers along the bottom edge, in one flat colour.
void skyline(Canvas& c, float base, Rgba colour, unsigned seed) {
  const float w = static_cast<float>(c.width());
  // Starts left of the canvas so the first tower is cut by the edge and no gap shows there.
  float x = -10;
  unsigned s = seed;
  while (x < w) {
    // A linear congruential step on wrapping unsigned arithmetic: the same seed gives the same
    // skyline on each run. Seed 7 gives a first tower 38 wide and 77 high, from x -10 to 28.
    s = s * 1103515245u + 12345u;
    // Widths run from 26 to 65 and heights from 40 to 129. Both come from the upper bits, since
    // the lowest bits of such a generator repeat quickly.
    const float width = 26 + static_cast<float>((s >> 16) % 40);
    const float height = 40 + static_cast<float>((s >> 8) % 90);
    c.fill(polygon({{x, base}, {x, base - height}, {x + width, base - height}, {x + width, base}}), solid(colour));
    // Towers meet edge to edge without overlapping; with a translucent colour an overlap would
    // show as a darker strip.
    x += width;
  }
  c.fill(polygon({{0, base}, {w, base}, {w, static_cast<float>(c.height())}, {0, static_cast<float>(c.height())}}),
         solid(colour));
}

// A tank seen from the side, about 180 x 100 units at scale 1, nose to the right; with `wings`
// its wings are out, as it flies.
void tank_side(Canvas& c, Vec2 at, float s, Rgba hull, Rgba accent, bool wings) {
  // Parts are painted back to front: far wing, barrel, turret, hull, tracks, wheels, near wing.
  // Every size is multiplied by s, the outline too, so small tanks keep the same look.
  const float edge = 5 * s;
  if (wings) {
    const std::vector<Vec2> wing{{70, 40}, {20, -30}, {34, -36}, {120, 36}};
    fill_outlined(c, placed(wing, at, s), solid(accent), kInk, edge);
  }
  // The dark stroke is wider by one edge, which leaves 2.5 * s showing on each side, the same as
  // fill_outlined leaves around the other parts.
  c.fill(stroke(placed({{110, 22}, {178, 12}}, at, s), 9 * s + edge), solid(kInk));  // barrel
  c.fill(stroke(placed({{110, 22}, {178, 12}}, at, s), 9 * s), solid(mix(hull, kInk, 0.25f)));
  // Anchored to the tank and not to a part, so the shading runs on from turret to hull.
  const Paint paint = linear_gradient(at, mix(hull, rgb8(255, 255, 255), 0.25f), at + Vec2{0, 80 * s}, mix(hull, kInk, 0.35f));
  fill_outlined(c, placed({{62, 40}, {70, 12}, {88, 4}, {118, 4}, {132, 18}, {134, 40}}, at, s), paint, kInk, edge);
  fill_outlined(c, placed({{8, 44}, {172, 44}, {160, 66}, {20, 66}}, at, s), paint, kInk, edge);
  // The radius is half the box height, which makes the ends of the track full half circles; the
  // inner box, 4 units in, does the same with 16.
  c.fill(rounded_rect(placed(Box{8, 60, 172, 100}, at, s), 20 * s), solid(kInk));
  c.fill(rounded_rect(placed(Box{12, 64, 168, 96}, at, s), 16 * s), solid(rgb8(70, 72, 78)));
  for (int i = 0; i < 5; ++i) {
    // Wheel centres sit at x 30, 60, 90, 120 and 150, halfway down the track.
    const Vec2 wheel = at + Vec2{30.0f + i * 30.0f, 80} * s;
    c.fill(circle(wheel, 11 * s), solid(rgb8(40, 42, 48)));
    c.fill(circle(wheel, 7 * s), solid(rgb8(160, 164, 172)));
  }
  // Drawn last so that it passes in front of the hull, and in a lighter accent to set it apart
  // from the far wing.
  if (wings) {
    const std::vector<Vec2> near_wing{{80, 44}, {150, -20}, {164, -14}, {126, 50}};
    fill_outlined(c, placed(near_wing, at, s), solid(mix(accent, rgb8(255, 255, 255), 0.2f)), kInk, edge);
  }
}

// With radius 30 the dark band runs from 20 to 34 and the coloured one from 24 to 30, so 4 units
// of ink frame it on both sides.
void ring(Canvas& c, Vec2 centre, float radius, Rgba colour) {
  c.fill(subtract(circle(centre, radius + 4), circle(centre, radius - 10)), solid(kInk));
  c.fill(subtract(circle(centre, radius), circle(centre, radius - 6)), solid(colour));
}

}  // namespace

Canvas draw_ad_card_tanks() {
  Canvas c(512, 288);
  sky(c, rgb8(90, 170, 250), rgb8(250, 210, 150));
  skyline(c, 250, rgb8(60, 70, 95, 0.9f), 7);
  tank_side(c, {20, 140}, 0.85f, rgb8(90, 120, 60), rgb8(230, 180, 50), false);
  // The middle tank flies: it has its wings out and sits higher than its neighbours.
  tank_side(c, {175, 60}, 0.95f, rgb8(150, 135, 100), rgb8(210, 70, 50), true);
  tank_side(c, {345, 150}, 0.8f, rgb8(70, 85, 110), rgb8(80, 190, 230), false);
  return c;
}

Canvas draw_ad_card_career() {
  Canvas c(512, 288);
  sky(c, rgb8(40, 60, 120), rgb8(240, 130, 80));
  skyline(c, 240, rgb8(30, 30, 50, 0.95f), 21);
  const Rgba colours[] = {rgb8(80, 220, 110), rgb8(255, 80, 80), rgb8(255, 220, 60), rgb8(80, 150, 255), rgb8(255, 120, 210)};
  // Centres step from x 70 to 438, with y alternating between 70 and 110, so the course weaves.
  for (int i = 0; i < 5; ++i) ring(c, {70.0f + i * 92.0f, 70.0f + (i % 2) * 40.0f}, 30, colours[i]);
  // Comes after the rings, so the tank covers them where they meet.
  tank_side(c, {160, 150}, 0.9f, rgb8(90, 120, 60), rgb8(230, 180, 50), true);
  return c;
}

Canvas draw_ad_card_fuel() {
  Canvas c(512, 288);
  sky(c, rgb8(20, 110, 90), rgb8(200, 240, 160));
  skyline(c, 255, rgb8(20, 60, 60, 0.85f), 5);
  // A clock face filling up: the fuel a video buys.
  c.fill(circle({380, 130}, 92), solid(kInk));
  c.fill(circle({380, 130}, 84), solid(rgb8(250, 250, 245)));
  // Runs clockwise from twelve o'clock (-pi/2) to nine (pi), three quarters of the dial. The band
  // covers radii 50 to 78 and so stays inside the face of 84.
  c.fill(arc_stroke({380, 130}, 64, 28, -1.5708f, 3.1416f), solid(rgb8(240, 150, 30)));
  c.fill(stroke({{380, 130}, {380, 66}}, 8), solid(kInk));
  c.fill(circle({380, 130}, 9), solid(kInk));
  // The jerry can, big, left of it.
  const std::vector<Vec2> body{{96, 60}, {200, 60}, {216, 76}, {216, 252}, {200, 264}, {56, 264}, {40, 252}, {40, 116}};
  // The spout goes under the body, which then hides its lower end.
  c.fill(stroke({{60, 100}, {32, 64}}, 30), solid(kInk));
  c.fill(stroke({{60, 100}, {32, 64}}, 22), solid(rgb8(150, 156, 166)));
  fill_outlined(c, body, linear_gradient({40, 60}, rgb8(240, 70, 60), {216, 264}, rgb8(160, 20, 20)), kInk, 8);
  c.fill(rounded_rect({120, 76, 192, 100}, 10), solid(kInk));
  c.fill(stroke({{72, 130}, {188, 230}}, 14), solid(rgb8(120, 10, 10, 0.7f)));
  c.fill(stroke({{188, 130}, {72, 230}}, 14), solid(rgb8(120, 10, 10, 0.7f)));
  return c;
}

Canvas draw_ad_banner() {
  Canvas c(1024, 64);
  c.fill(polygon({{0, 0}, {1024, 0}, {1024, 64}, {0, 64}}),
         linear_gradient({0, 0}, rgb8(40, 70, 150), {1024, 64}, rgb8(120, 40, 150)));
  // At scale 0.3 a tank is about 54 x 30, so steps of 70 leave gaps. The raised wing tips reach y
  // 1.2, just inside the strip, so a larger scale or smaller y would clip them.
  for (int i = 0; i < 3; ++i) tank_side(c, {20.0f + i * 70.0f, 12}, 0.3f, rgb8(90, 120, 60), rgb8(230, 180, 50), i == 1);
  // The second group starts at 800, which leaves the middle of the strip free.
  for (int i = 0; i < 3; ++i) tank_side(c, {800.0f + i * 70.0f, 12}, 0.3f, rgb8(70, 85, 110), rgb8(80, 190, 230), i == 1);
  return c;
}

}  // namespace tw::assetgen
