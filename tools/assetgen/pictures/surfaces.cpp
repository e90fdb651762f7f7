#include <algorithm>
#include <cmath>

#include "tools/assetgen/pictures/pictures.h"
#include "tools/assetgen/raster/tileable_noise.h"
#include "tools/assetgen/rng.h"

namespace tw::assetgen {
namespace {

constexpr int kSurface = 256;

Rgba scaled(Rgba c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Sparse per-texel speckle that repeats with the tile: -1 (a dark pit), +1 (a light stone) or 0.
// Most texels stay 0, which gives the look of grain at a fraction of the size of full noise.
float speckle(std::uint64_t seed, Vec2 p, float density) {
  const float h = hash_unit(seed, static_cast<std::int64_t>(p.x), static_cast<std::int64_t>(p.y));
  if (h < density * 0.5f) return -1.0f;
  if (h > 1.0f - density * 0.5f) return 1.0f;
  return 0.0f;
}

Rgba asphalt_at(Vec2 p, const TileableNoise& patches, std::uint64_t grain_seed) {
  const float u = p.x / kSurface, v = p.y / kSurface;
  const float wear = patches.fractal(u, v, 4);
  const float k = 0.9f + 0.22f * (wear - 0.5f) + 0.07f * speckle(grain_seed, p, 0.1f);
  return scaled(rgb8(72, 74, 78), k);
}

}  // namespace

Canvas draw_asphalt() {
  Canvas c(kSurface, kSurface);
  const TileableNoise patches(11, 6);
  c.shade([&](Vec2 p) { return asphalt_at(p, patches, 12); });
  return c;
}

Canvas draw_road_lines() {
  Canvas c(kSurface, kSurface);
  const TileableNoise patches(21, 6);
  const TileableNoise paint_wear(23, 16);
  c.shade([&](Vec2 p) { return asphalt_at(p, patches, 22); });
  // Two dashes per tile along v, so the pattern repeats when the road tiles lengthwise.
  for (float y0 : {32.0f, 160.0f}) {
    const Box dash{kSurface / 2.0f - 5, y0, kSurface / 2.0f + 5, y0 + 64};
    c.fill(rounded_rect(dash, 2), [&](Vec2 p) {
      const float worn = paint_wear.fractal(p.x / kSurface, p.y / kSurface, 3);
      return Rgba{0.93f, 0.9f, 0.78f, std::clamp(0.6f + worn * 0.6f, 0.0f, 1.0f)};
    });
  }
  return c;
}

Canvas draw_facade() {
  Canvas c(kSurface, kSurface);
  const TileableNoise stains(31, 4);
  c.shade([&](Vec2 p) {
    const float n = stains.fractal(p.x / kSurface, p.y / kSurface, 4);
    return scaled(rgb8(188, 176, 160), 0.88f + 0.18f * n);
  });
  // A 4x4 grid of windows, one per 64 px cell, so the grid continues across tile edges.
  constexpr int kCell = 64;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      const float x = col * kCell, y = row * kCell;
      const bool lit = hash_unit(33, col, row) < 0.3f;
      c.fill(rounded_rect({x + 10, y + 10, x + 54, y + 52}, 2), solid(rgb8(90, 84, 78)));  // frame
      const Rgba top = lit ? rgb8(255, 230, 150) : rgb8(120, 160, 200);
      const Rgba bottom = lit ? rgb8(230, 180, 90) : rgb8(40, 60, 90);
      c.fill(rounded_rect({x + 13, y + 13, x + 51, y + 49}, 1), linear_gradient({x, y + 13}, top, {x + 20, y + 49}, bottom));
      c.fill(rounded_rect({x + 31, y + 13, x + 33, y + 49}, 0.5f), solid(rgb8(90, 84, 78)));  // mullion
      c.fill(polygon({{x + 14, y + 14}, {x + 24, y + 14}, {x + 14, y + 30}}), solid(rgb8(255, 255, 255, 0.25f)));
      c.fill(rounded_rect({x + 8, y + 52, x + 56, y + 56}, 1), solid(rgb8(210, 204, 196)));  // sill
    }
  }
  return c;
}

Canvas draw_grass() {
  Canvas c(kSurface, kSurface);
  const TileableNoise clumps(41, 8);
  const TileableNoise dry(43, 3);
  c.shade([&](Vec2 p) {
    const float u = p.x / kSurface, v = p.y / kSurface;
    const float k = 0.8f + 0.35f * clumps.fractal(u, v, 4) + 0.08f * speckle(44, p, 0.12f);
    const Rgba lush = rgb8(70, 130, 45), parched = rgb8(125, 140, 60);
    return scaled(mix(lush, parched, std::clamp(dry.fractal(u, v, 2) * 1.6f - 0.5f, 0.0f, 1.0f)), k);
  });
  return c;
}

Canvas draw_water() {
  Canvas c(kSurface, kSurface);
  const TileableNoise swell(51, 3);
  const TileableNoise ripple(53, 5);
  const TileableNoise ripple_fine(57, 9);
  c.shade([&](Vec2 p) {
    const float u = p.x / kSurface, v = p.y / kSurface;
    const float depth = swell.fractal(u, v, 3);
    // Soft bright lines where ripple noise crosses its middle value, like light on small waves.
    const auto line = [&](const TileableNoise& n, float sharpness) {
      const float d = 1.0f - std::min(1.0f, std::abs(n.fractal(u, v, 2) - 0.5f) * sharpness);
      return d * d;
    };
    const float glint = 0.45f * line(ripple, 7.0f) + 0.25f * line(ripple_fine, 9.0f);
    const Rgba deep = rgb8(24, 66, 115), shallow = rgb8(42, 115, 160);
    return mix(mix(deep, shallow, depth), rgb8(170, 215, 235), std::min(glint, 0.7f));
  });
  return c;
}

Canvas draw_checker() {
  Canvas c(64, 64);
  c.shade([](Vec2 p) {
    const int cx = static_cast<int>(p.x) / 8, cy = static_cast<int>(p.y) / 8;
    // Red at the origin and green next along u show which way a mesh's texture coordinates run.
    if (cx == 0 && cy == 0) return rgb8(220, 50, 50);
    if (cx == 1 && cy == 0) return rgb8(50, 190, 70);
    return (cx + cy) % 2 == 0 ? rgb8(200, 200, 200) : rgb8(70, 70, 70);
  });
  return c;
}

}  // namespace tw::assetgen
