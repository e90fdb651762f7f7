#include "game/ads/reward_amount.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tw::game {

std::optional<int64_t> wholeRewardAmount(double amount) {
  if (!std::isfinite(amount) || amount < 0.0) return std::nullopt;
  // Anything above the 32-bit range saturates there anyway; capping first keeps the cast defined.
  constexpr double kCap = static_cast<double>(std::numeric_limits<int32_t>::max());
  return static_cast<int64_t>(std::trunc(std::min(amount, kCap)));
}

int32_t addCoinsSaturated(int32_t coins, int64_t add) {
  const int64_t sum = static_cast<int64_t>(coins) + add;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace tw::game
