#pragma once
// Value noise whose lattice wraps, so a texture sampled over exactly one period tiles seamlessly.
#include <cstdint>

namespace tw::assetgen {

class TileableNoise {
 public:
  // period: lattice cells across one tile at the lowest octave.
  TileableNoise(std::uint64_t seed, int period) : seed_(seed), period_(period) {}

  // u, v in tile units ([0, 1) is one tile). Result in [0, 1].
  float value(float u, float v) const;
  // Sum of octaves, each twice the frequency and `gain` times the amplitude. Result in [0, 1].
  float fractal(float u, float v, int octaves, float gain = 0.5f) const;

 private:
  float lattice_value(float u, float v, int period, std::uint64_t seed) const;

  std::uint64_t seed_;
  int period_;
};

}  // namespace tw::assetgen
