#pragma once
// A small seeded generator (splitmix64) that gives the same sequence on every platform, which
// the standard library's distributions do not promise. Seed it from the run's --seed.
#include <cstdint>

namespace tw {

class SeededRandom {
 public:
  explicit SeededRandom(uint64_t seed = 1) : state_(seed) {}

  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
  // Uniform integer in [lo, hi); lo when the range is empty.
  int range(int lo, int hi) {
    if (hi <= lo) return lo;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    return static_cast<int>(lo + static_cast<int64_t>(next() % span));
  }

 private:
  uint64_t state_;
};

}  // namespace tw
