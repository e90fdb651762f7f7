#pragma once
// Seeded random numbers with a fixed algorithm (a 64-bit xorshift-multiply mix), so a seed gives
// the same city on every machine and standard library; std:: distributions promise neither.
#include <cstdint>

namespace tw::citygen {

class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed ^ 0x5DEECE66DULL) {}

  std::uint64_t bits() {
    state_ += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 33)) * 0xFF51AFD7ED558CCDULL;
    z = (z ^ (z >> 33)) * 0xC4CEB9FE1A85EC53ULL;
    return z ^ (z >> 33);
  }
  // Uniform in [0, 1) with 53 bits.
  double unit() { return static_cast<double>(bits() >> 11) * (1.0 / 9007199254740992.0); }
  double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
  // Uniform integer in [0, n); n > 0.
  int below(int n) { return static_cast<int>(bits() % static_cast<std::uint64_t>(n)); }
  bool chance(double p) { return unit() < p; }
  // An independent stream for a sub-task, so adding draws in one place leaves the others alone.
  Rng fork(std::uint64_t salt) { return Rng(bits() ^ (salt * 0xD1B54A32D192ED03ULL)); }

 private:
  std::uint64_t state_;
};

}  // namespace tw::citygen
