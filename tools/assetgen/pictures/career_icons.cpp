// Icons of the career HUD: the four driving-aid buttons in each of their states, and the
// pause, settings, gears, repair, gun and missile buttons. Each is a light symbol on a dark,
// rounded badge; the aid icons are bright when the aid is engaged and grey when it is not, so
// a glance tells the state apart without reading.
#include <cmath>

#include "tools/assetgen/audio/signal.h"
#include "tools/assetgen/pictures/drawing.h"
#include "tools/assetgen/pictures/pictures.h"

namespace tw::assetgen {
namespace {

const Rgba kInk = rgb8(28, 30, 36);
const Rgba kBadge = rgb8(38, 44, 58, 0.92f);
const Rgba kSymbol = rgb8(236, 240, 246);
const Rgba kDim = rgb8(120, 126, 140);
const Rgba kOn = rgb8(110, 230, 120);
const Rgba kDrive = rgb8(255, 176, 40);

Canvas badge(Rgba ring) {
  Canvas c(128, 128);
  c.fill(rounded_rect({4, 4, 124, 124}, 26), solid(kInk));
  c.fill(rounded_rect({9, 9, 119, 119}, 22), solid(ring));
  c.fill(rounded_rect({15, 15, 113, 113}, 18), solid(kBadge));
  return c;
}

// A brake disc between two pairs of brackets: the anti-lock mark.
Canvas abs_icon(bool on) {
  const Rgba ink = on ? kOn : kDim;
  Canvas c = badge(on ? rgb8(60, 150, 70) : rgb8(80, 84, 96));
  c.fill(subtract(circle({64, 64}, 24), circle({64, 64}, 9)), solid(ink));
  for (float side : {-1.0f, 1.0f}) {
    const float base = side < 0 ? kTau / 2 : 0.0f;
    c.fill(arc_stroke({64, 64}, 34, 6, base - 0.75f, base + 0.75f), solid(ink));
    c.fill(arc_stroke({64, 64}, 45, 6, base - 0.6f, base + 0.6f), solid(ink));
  }
  return c;
}

// A tyre above a wavy skid mark held straight: traction control.
Canvas traction_icon(bool on) {
  const Rgba ink = on ? kOn : kDim;
  Canvas c = badge(on ? rgb8(60, 150, 70) : rgb8(80, 84, 96));
  c.fill(subtract(circle({64, 50}, 26), circle({64, 50}, 12)), solid(ink));
  for (int i = 0; i < 8; ++i) {  // tread blocks
    const float a = static_cast<float>(i) * kTau / 8;
    c.fill(circle({64 + 22 * std::cos(a), 50 + 22 * std::sin(a)}, 3), solid(kBadge));
  }
  std::vector<Vec2> wave;
  for (int i = 0; i <= 24; ++i) {
    const float x = 30 + static_cast<float>(i) * 68 / 24;
    wave.push_back({x, 96 + 6 * std::sin(static_cast<float>(i) * kTau / 8)});
  }
  c.fill(stroke(wave, 6), solid(ink));
  return c;
}

enum class Driven { all, front, rear };

// A chassis seen from above, nose up; the driven wheels glow.
Canvas drive_train_icon(Driven driven) {
  Canvas c = badge(rgb8(150, 100, 30));
  c.fill(rounded_rect({50, 26, 78, 102}, 10), solid(kSymbol));
  c.fill(stroke({{40, 40}, {88, 40}}, 5), solid(kSymbol));  // axles
  c.fill(stroke({{40, 88}, {88, 88}}, 5), solid(kSymbol));
  for (float y : {40.0f, 88.0f}) {
    const bool lit = driven == Driven::all || (driven == Driven::front) == (y < 64);
    for (float x : {34.0f, 94.0f}) c.fill(rounded_rect({x - 8, y - 15, x + 8, y + 15}, 4), solid(lit ? kDrive : kDim));
  }
  return c;
}

// The drive-mode states: automatic ("A"), road, off-road.
Canvas auto_icon() {
  Canvas c = badge(rgb8(60, 110, 170));
  c.fill(arc_stroke({64, 64}, 40, 6, 0, kTau), solid(kSymbol));
  c.fill(stroke({{49, 84}, {64, 42}, {79, 84}}, 9), solid(kSymbol));
  c.fill(stroke({{55, 70}, {73, 70}}, 7), solid(kSymbol));
  return c;
}

Canvas road_icon() {
  Canvas c = badge(rgb8(60, 110, 170));
  c.fill(polygon({{52, 24}, {76, 24}, {104, 106}, {24, 106}}), solid(rgb8(90, 96, 110)));
  for (int i = 0; i < 3; ++i) {
    const float y = 32 + static_cast<float>(i) * 26;
    c.fill(polygon({{62.5f, y}, {65.5f, y}, {66.5f, y + 14}, {61.5f, y + 14}}), solid(kSymbol));
  }
  return c;
}

Canvas offroad_icon() {
  Canvas c = badge(rgb8(60, 110, 170));
  c.fill(polygon({{18, 100}, {52, 40}, {70, 70}, {82, 52}, {110, 100}}), solid(rgb8(140, 110, 70)));
  c.fill(polygon({{45, 52}, {52, 40}, {59, 52}, {52, 56}}), solid(kSymbol));  // snow cap
  c.fill(stroke({{22, 104}, {106, 104}}, 5), solid(kSymbol));
  return c;
}

std::vector<Vec2> cog_points(Vec2 c, float outer, float inner, int teeth) {
  std::vector<Vec2> pts;
  for (int i = 0; i < teeth * 4; ++i) {
    const float a = static_cast<float>(i) * kTau / static_cast<float>(teeth * 4);
    const float r = (i % 4 == 1 || i % 4 == 2) ? outer : inner;
    pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return pts;
}

}  // namespace

Canvas draw_abs_icon(bool on) { return abs_icon(on); }
Canvas draw_traction_icon(bool on) { return traction_icon(on); }
Canvas draw_drive_all_icon() { return drive_train_icon(Driven::all); }
Canvas draw_drive_front_icon() { return drive_train_icon(Driven::front); }
Canvas draw_drive_rear_icon() { return drive_train_icon(Driven::rear); }
Canvas draw_drive_auto_icon() { return auto_icon(); }
Canvas draw_drive_road_icon() { return road_icon(); }
Canvas draw_drive_offroad_icon() { return offroad_icon(); }

Canvas draw_pause_icon() {
  Canvas c(128, 128);
  for (float x : {40.0f, 74.0f}) {
    c.fill(rounded_rect({x - 4, 24, x + 18, 104}, 6), solid(kInk));
    c.fill(rounded_rect({x, 28, x + 14, 100}, 4), solid(kSymbol));
  }
  return c;
}

Canvas draw_settings_icon() {
  Canvas c(128, 128);
  const std::vector<Vec2> cog = cog_points({64, 64}, 52, 40, 8);
  fill_outlined(c, cog, linear_gradient({20, 20}, kSymbol, {108, 108}, rgb8(160, 168, 182)), kInk, 6);
  c.fill(circle({64, 64}, 18), solid(kInk));
  return c;
}

// A gear lever in its H gate.
Canvas draw_gears_icon() {
  Canvas c(128, 128);
  const std::vector<Vec2> gate_left{{34, 24}, {34, 104}};
  const std::vector<Vec2> gate_right{{94, 24}, {94, 104}};
  const std::vector<Vec2> gate_mid{{34, 64}, {94, 64}};
  for (const auto* line : {&gate_left, &gate_right, &gate_mid}) c.fill(stroke(*line, 18), solid(kInk));
  for (const auto* line : {&gate_left, &gate_right, &gate_mid}) c.fill(stroke(*line, 10), solid(kSymbol));
  c.fill(circle({64, 64}, 17), solid(kInk));
  c.fill(circle({64, 64}, 12), solid(kDrive));
  return c;
}

Canvas draw_repair_icon() {
  Canvas c(128, 128);
  // A spanner lying diagonally: handle, then an open jaw at the upper right.
  const std::vector<Vec2> handle{{30, 98}, {80, 48}};
  c.fill(stroke(handle, 22), solid(kInk));
  c.fill(stroke(handle, 14), solid(kSymbol));
  c.fill(subtract(circle({88, 40}, 28), unite(circle({88, 40}, 7), polygon({{88, 32}, {122, 4}, {128, 32}, {96, 46}}))),
         solid(kInk));
  c.fill(subtract(circle({88, 40}, 24), unite(circle({88, 40}, 10), polygon({{88, 30}, {120, 8}, {124, 30}, {96, 44}}))),
         solid(kSymbol));
  return c;
}

Canvas draw_gun_icon() {
  Canvas c(128, 128);
  // Cross-hairs.
  c.fill(arc_stroke({64, 64}, 36, 16, 0, kTau), solid(kInk));
  c.fill(arc_stroke({64, 64}, 36, 8, 0, kTau), solid(rgb8(255, 110, 90)));
  for (const auto& line : {std::vector<Vec2>{{64, 14}, {64, 44}}, std::vector<Vec2>{{64, 84}, {64, 114}},
                           std::vector<Vec2>{{14, 64}, {44, 64}}, std::vector<Vec2>{{84, 64}, {114, 64}}}) {
    c.fill(stroke(line, 14), solid(kInk));
    c.fill(stroke(line, 7), solid(kSymbol));
  }
  c.fill(circle({64, 64}, 6), solid(rgb8(255, 110, 90)));
  return c;
}

Canvas draw_missile_icon() {
  Canvas c(128, 128);
  // A rocket pointing up and to the right, its exhaust behind.
  const std::vector<Vec2> body{{104, 24}, {86, 58}, {70, 74}, {54, 58}};
  const std::vector<Vec2> fin1{{54, 58}, {34, 60}, {46, 48}};
  const std::vector<Vec2> fin2{{70, 74}, {68, 94}, {80, 82}};
  c.fill(stroke({{58, 70}, {30, 98}}, 20), solid(rgb8(255, 150, 40, 0.85f)));
  c.fill(stroke({{58, 70}, {38, 90}}, 10), solid(rgb8(255, 235, 140)));
  fill_outlined(c, fin1, solid(rgb8(220, 60, 50)), kInk, 6);
  fill_outlined(c, fin2, solid(rgb8(220, 60, 50)), kInk, 6);
  fill_outlined(c, body, linear_gradient({60, 60}, rgb8(200, 206, 216), {104, 24}, kSymbol), kInk, 6);
  return c;
}

}  // namespace tw::assetgen
