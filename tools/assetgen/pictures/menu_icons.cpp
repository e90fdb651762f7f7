// The front end's pictures: the three steering choices and the menu buttons' icons. White
// silhouettes with a dark edge, like the HUD icons, so they read on any button colour.
#include "tools/assetgen/audio/signal.h"
#include "tools/assetgen/pictures/drawing.h"
#include "tools/assetgen/pictures/pictures.h"

namespace tw::assetgen {
namespace {

const Rgba kInk = rgb8(28, 30, 36);
const Rgba kFace = rgb8(245, 246, 250);
const Rgba kAccent = rgb8(250, 190, 60);

// The edge is painted first and the face over it, so ink remains only where the edge shape reaches
// past s. Swapping the two fills would bury the face.
void outlined(Canvas& c, const Shape& s, const Shape& edge, Rgba face) {
  c.fill(edge, solid(kInk));
  c.fill(s, solid(face));
}

// The extra 7 pixels of width split evenly about the same radius, leaving 3.5 of ink on both
// sides: radius 88 and width 22 give a face from 77 to 99 and ink from 73.5 to 102.5.
void ring(Canvas& c, Vec2 centre, float radius, float width, Rgba face) {
  outlined(c, arc_stroke(centre, radius, width, 0, kTau), arc_stroke(centre, radius, width + 7, 0, kTau), face);
}

void line(Canvas& c, std::vector<Vec2> pts, float width, Rgba face) {
  outlined(c, stroke(pts, width), stroke(pts, width + 7), face);
}

}  // namespace

Canvas draw_steering_choice() {
  Canvas c(256, 256);
  ring(c, {128, 128}, 88, 22, kFace);
  // The spokes go on after the rim and end 84 from the centre, within its 77 to 99 band, so they
  // join it without a gap. The hub comes last to cover their crossing.
  line(c, {{44, 128}, {212, 128}}, 20, kFace);
  line(c, {{128, 128}, {128, 214}}, 20, kFace);
  outlined(c, circle({128, 128}, 26), circle({128, 128}, 30), kAccent);
  return c;
}

Canvas draw_hud_steering_wheel() {
  // The driving HUD's wheel: a rim with a grip, three spokes and a hub, and an amber mark at
  // the top of the rim so the turn it shows reads at a glance.
  Canvas c(256, 256);
  const Vec2 centre{128, 128};
  line(c, {{36, 128}, {98, 128}}, 22, kFace);
  line(c, {{158, 128}, {220, 128}}, 22, kFace);
  line(c, {{128, 158}, {128, 220}}, 22, kFace);
  // Here the rim is painted after the spokes: their outer ends, at most 106.5 from the centre with
  // ink, vanish under its face, which spans 85 to 111.
  ring(c, centre, 98, 26, kFace);
  // With y pointing down, minus a quarter turn is straight up. Radius and width match the rim's
  // face, so the mark recolours that stretch and leaves the ink edges showing.
  c.fill(arc_stroke(centre, 98, 26, -kTau / 4 - 0.28f, -kTau / 4 + 0.28f), solid(kAccent));
  outlined(c, circle(centre, 34), circle(centre, 38), rgb8(70, 76, 90));
  c.fill(circle(centre, 14), solid(kAccent));
  return c;
}

Canvas draw_buttons_choice() {
  Canvas c(256, 256);
  const std::vector<Vec2> left{{40, 128}, {112, 72}, {112, 184}};
  const std::vector<Vec2> right = mirrored_x(left, 128);
  for (const auto& tri : {left, right}) fill_outlined(c, closed(tri), solid(kFace), kInk, 7);
  outlined(c, rounded_rect({104, 196, 152, 236}, 8), rounded_rect({100, 192, 156, 240}, 10), kAccent);
  return c;
}

Canvas draw_tilt_choice() {
  Canvas c(256, 256);
  // A phone held sideways, tilted, with the arcs of the motion around it.
  const std::vector<Vec2> phone = rotated({{56, 96}, {200, 96}, {200, 164}, {56, 164}}, {128, 130}, -0.35f);
  fill_outlined(c, closed(phone), solid(kFace), kInk, 8);
  // Sharing the phone's centre and angle keeps the screen parallel to the body.
  const std::vector<Vec2> screen = rotated({{72, 106}, {184, 106}, {184, 154}, {72, 154}}, {128, 130}, -0.35f);
  c.fill(polygon(screen), solid(rgb8(70, 120, 190)));
  for (float from : {-2.6f, 0.5f}) {
    const std::vector<Vec2> motion = arc_points({128, 130}, 108, from, from + 0.9f, 16);
    line(c, motion, 9, kAccent);
  }
  return c;
}

Canvas draw_play_icon() {
  Canvas c(128, 128);
  fill_outlined(c, closed({{36, 22}, {108, 64}, {36, 106}}), solid(kFace), kInk, 7);
  return c;
}

Canvas draw_gear_icon() {
  Canvas c(128, 128);
  Shape teeth = circle({64, 64}, 36);
  for (int i = 0; i < 8; ++i) {
    const float a = kTau * static_cast<float>(i) / 8;
    // A tooth's base corners lie about 31.6 from the centre, inside the body's radius of 36, so no
    // gap opens between tooth and body at any of the eight turns.
    teeth = unite(teeth, polygon(rotated({{56, 10}, {72, 10}, {74, 34}, {54, 34}}, {64, 64}, a)));
  }
  const Shape gear = subtract(teeth, circle({64, 64}, 16));
  // The ink body is 4 larger and its hole 4 smaller than the face's, which leaves dark bands
  // between the teeth and inside the hole.
  const Shape edge = subtract(unite(circle({64, 64}, 40), teeth), circle({64, 64}, 12));
  c.fill(edge, solid(kInk));
  c.fill(gear, solid(kFace));
  return c;
}

Canvas draw_globe_icon() {
  Canvas c(128, 128);
  outlined(c, circle({64, 64}, 48), circle({64, 64}, 52), kFace);
  const Rgba sea = rgb8(70, 120, 190);
  c.fill(arc_stroke({64, 64}, 48, 5, 0, kTau), solid(sea));
  c.fill(stroke({{16, 64}, {112, 64}}, 5), solid(sea));
  c.fill(stroke({{64, 16}, {64, 112}}, 5), solid(sea));
  c.fill(subtract(ellipse({64, 64}, 22, 48), ellipse({64, 64}, 17, 44)), solid(sea));
  // At 24 above the centre the globe is about 41.6 half-wide, so a half length of 40 plus the 2
  // pixel round cap just reaches the rim.
  c.fill(stroke({{24, 40}, {104, 40}}, 4), solid(sea));
  c.fill(stroke({{24, 88}, {104, 88}}, 4), solid(sea));
  return c;
}

Canvas draw_pad_icon() {
  Canvas c(128, 128);
  outlined(c, rounded_rect({10, 36, 118, 96}, 28), rounded_rect({6, 32, 122, 100}, 32), kFace);
  c.fill(stroke({{30, 66}, {50, 66}}, 8), solid(kInk));
  c.fill(stroke({{40, 56}, {40, 76}}, 8), solid(kInk));
  c.fill(circle({86, 58}, 7), solid(kAccent));
  c.fill(circle({100, 72}, 7), solid(rgb8(90, 190, 110)));
  return c;
}

Canvas draw_exit_icon() {
  Canvas c(128, 128);
  // A door and an arrow leaving through it.
  fill_outlined(c, closed({{20, 14}, {72, 14}, {72, 114}, {20, 114}}), solid(kFace), kInk, 7);
  c.fill(circle({60, 66}, 5), solid(kInk));
  line(c, {{66, 64}, {112, 64}}, 12, kAccent);
  // The head is painted after the shaft so that it covers the shaft's end.
  fill_outlined(c, closed({{96, 44}, {120, 64}, {96, 84}}), solid(kAccent), kInk, 6);
  return c;
}

Canvas draw_more_icon() {
  Canvas c(128, 128);
  for (float x : {18.0f, 70.0f})
    for (float y : {18.0f, 70.0f})
      outlined(c, rounded_rect({x, y, x + 40, y + 40}, 8), rounded_rect({x - 4, y - 4, x + 44, y + 44}, 10), kFace);
  return c;
}

Canvas draw_shield_icon() {
  Canvas c(128, 128);
  const std::vector<Vec2> shield{{64, 10}, {110, 26}, {104, 78}, {64, 118}, {24, 78}, {18, 26}};
  fill_outlined(c, closed(shield), solid(kFace), kInk, 7);
  line(c, {{42, 64}, {58, 80}, {88, 46}}, 10, rgb8(90, 190, 110));
  return c;
}

Canvas draw_chevron(bool right) {
  Canvas c(128, 128);
  std::vector<Vec2> pts{{82, 18}, {36, 64}, {82, 110}};
  // The points as listed aim left; mirroring about 64, the canvas's middle, moves the tip from x =
  // 36 to x = 92.
  if (right) pts = mirrored_x(pts, 64);
  line(c, pts, 22, kFace);
  return c;
}

}  // namespace tw::assetgen
