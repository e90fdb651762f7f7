#pragma once
// Seeded random numbers with a fixed algorithm (SplitMix64), so the same seed gives the same
// content on every run and every standard library; std:: distributions promise neither.
#include <cstdint>

namespace tw::assetgen {

class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next_u64() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  float unit() { return static_cast<float>(next_u64() >> 40) * (1.0f / 16777216.0f); }
  // Uniform in [-1, 1).
  float bipolar() { return unit() * 2.0f - 1.0f; }

 private:
  std::uint64_t state_;
};

// Stateless hash of lattice coordinates, for noise that must be the same wherever it is sampled.
inline float hash_unit(std::uint64_t seed, std::int64_t x, std::int64_t y) {
  Rng r(seed ^ (static_cast<std::uint64_t>(x) * 0x8CB92BA72F3D8DD7ull) ^
        (static_cast<std::uint64_t>(y) * 0xD6E8FEB86659FD93ull));
  return r.unit();
}

}  // namespace tw::assetgen
