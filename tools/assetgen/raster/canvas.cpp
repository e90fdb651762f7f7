/*
 * Turns shapes and colour functions into pixels and then into an 8-bit image. Paints give
 * straight-alpha colours, which fill and shade multiply by alpha before storing, so later fills
 * can be layered with plain sums. to_image divides the alpha back out. Fills build on what is
 * already there, so their order decides what ends up on top.
 */
#include "tools/assetgen/raster/canvas.h"

#include <algorithm>
#include <cmath>

namespace tw::assetgen {

Rgba rgb8(int r, int g, int b, float alpha) { return {r / 255.0f, g / 255.0f, b / 255.0f, alpha}; }

Rgba mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Paint solid(Rgba colour) {
  return [colour](Vec2) { return colour; };
}

Paint linear_gradient(Vec2 from, Rgba c0, Vec2 to, Rgba c1) {
  const Vec2 axis = to - from;
  // The floor on the squared length avoids dividing by zero when both ends coincide; the whole
  // fill then takes c0.
  const float len2 = std::max(dot(axis, axis), 1e-6f);
  return [=](Vec2 p) { return mix(c0, c1, std::clamp(dot(p - from, axis) / len2, 0.0f, 1.0f)); };
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), premultiplied_(static_cast<std::size_t>(width * height), Rgba{0, 0, 0, 0}) {}

void Canvas::fill(const Shape& shape, const Paint& paint, int samples) {
  // Only pixels under the shape's box are visited, clipped to the canvas, so a box smaller than
  // its shape would cut the shape off.
  const int x0 = std::max(0, static_cast<int>(std::floor(shape.bounds.x0)));
  const int y0 = std::max(0, static_cast<int>(std::floor(shape.bounds.y0)));
  const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(shape.bounds.x1)));
  const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(shape.bounds.y1)));
  const float step = 1.0f / static_cast<float>(samples);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      int inside = 0;
      for (int sy = 0; sy < samples; ++sy)
        for (int sx = 0; sx < samples; ++sx)
          if (shape.contains({x + (sx + 0.5f) * step, y + (sy + 0.5f) * step})) ++inside;
      if (inside == 0) continue;
      const float coverage = static_cast<float>(inside) / static_cast<float>(samples * samples);
      // Paint is evaluated once, at the pixel centre, even when only part of the pixel is covered;
      // coverage then scales alpha alone.
      const Rgba c = paint({x + 0.5f, y + 0.5f});
      const float a = c.a * coverage;
      Rgba& d = premultiplied_[static_cast<std::size_t>(y * width_ + x)];
      // With 18 of 36 samples inside, an opaque paint gets a = 0.5, so half of the old pixel shows
      // through.
      d = {c.r * a + d.r * (1 - a), c.g * a + d.g * (1 - a), c.b * a + d.b * (1 - a), a + d.a * (1 - a)};
    }
  }
}

void Canvas::shade(const std::function<Rgba(Vec2)>& pixel) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const Rgba c = pixel({x + 0.5f, y + 0.5f});
      // This overwrites the pixel instead of blending, so anything filled earlier is lost; call
      // shade before fill.
      premultiplied_[static_cast<std::size_t>(y * width_ + x)] = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
    }
}

Image8 Canvas::to_image() const {
  Image8 image{width_, height_, {}};
  image.rgba.reserve(premultiplied_.size() * 4);
  const auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  for (const Rgba& p : premultiplied_) {
    // Fully transparent pixels get black colour so the file does not carry invisible noise.
    const float inv = p.a > 1e-6f ? 1.0f / p.a : 0.0f;
    image.rgba.push_back(byte(p.r * inv));
    image.rgba.push_back(byte(p.g * inv));
    image.rgba.push_back(byte(p.b * inv));
    image.rgba.push_back(byte(p.a));
  }
  return image;
}

}  // namespace tw::assetgen
