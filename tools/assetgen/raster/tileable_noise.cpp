/*
 * Makes smooth noise by blending hashed values at the corners of a lattice cell. Corner indices
 * wrap at the period, so opposite tile edges share the same values, and fractal adds finer layers
 * of the same noise.
 */
#include "tools/assetgen/raster/tileable_noise.h"

#include <cmath>

#include "tools/assetgen/rng.h"

namespace tw::assetgen {
namespace {

// Quintic fade: continuous slope and curvature across cell edges, so iso-lines drawn from the
// noise bend smoothly instead of kinking on the lattice.
float smooth(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

std::int64_t wrap(std::int64_t i, int period) {
  // In C++ the remainder keeps the dividend's sign: with period 6, -1 gives -1, which becomes 5.
  const std::int64_t m = i % period;
  return m < 0 ? m + period : m;
}

}  // namespace

float TileableNoise::lattice_value(float u, float v, int period, std::uint64_t seed) const {
  const float x = u * period, y = v * period;
  const auto ix = static_cast<std::int64_t>(std::floor(x)), iy = static_cast<std::int64_t>(std::floor(y));
  const float fx = smooth(x - ix), fy = smooth(y - iy);
  const auto at = [&](std::int64_t dx, std::int64_t dy) {
    return hash_unit(seed, wrap(ix + dx, period), wrap(iy + dy, period));
  };
  const float top = at(0, 0) + (at(1, 0) - at(0, 0)) * fx;
  const float bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * fx;
  return top + (bottom - top) * fy;
}

float TileableNoise::value(float u, float v) const { return lattice_value(u, v, period_, seed_); }

float TileableNoise::fractal(float u, float v, int octaves, float gain) const {
  float sum = 0, amplitude = 1, total = 0;
  int period = period_;
  for (int o = 0; o < octaves; ++o) {
    // Shifting the seed gives each octave a different set of lattice values.
    sum += amplitude * lattice_value(u, v, period, seed_ + static_cast<std::uint64_t>(o) * 7919u);
    total += amplitude;
    amplitude *= gain;
    // Doubling keeps a whole number of cells per tile, so every octave still wraps.
    period *= 2;
  }
  // Dividing by the summed amplitudes keeps the range; octaves must be at least 1, or this is 0 /
  // 0.
  return sum / total;
}

}  // namespace tw::assetgen
