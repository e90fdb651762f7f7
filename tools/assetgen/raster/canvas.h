#pragma once
#include <functional>
#include <vector>

#include "tools/assetgen/io/png_writer.h"
#include "tools/assetgen/raster/shapes.h"

namespace tw::assetgen {

// Straight-alpha colour, components in [0, 1].
struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
};

Rgba rgb8(int r, int g, int b, float alpha = 1.0f);
Rgba mix(Rgba a, Rgba b, float t);

// Colour as a function of position, so fills can carry gradients and shading.
using Paint = std::function<Rgba(Vec2)>;
Paint solid(Rgba colour);
Paint linear_gradient(Vec2 from, Rgba from_colour, Vec2 to, Rgba to_colour);

// Float canvas with premultiplied pixels; shapes are composited "over" with their coverage.
class Canvas {
 public:
  Canvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  // Coverage is measured on a samples x samples grid inside each pixel.
  void fill(const Shape& shape, const Paint& paint, int samples = 6);
  // Sets every pixel from a function of its centre; for textures that are maths, not shapes.
  void shade(const std::function<Rgba(Vec2)>& pixel);

  Image8 to_image() const;

 private:
  int width_, height_;
  std::vector<Rgba> premultiplied_;
};

}  // namespace tw::assetgen
