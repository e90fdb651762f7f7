#pragma once
// Turning a rewarded video's amount into coins. The network sends a double; "Coins" is a 32-bit
// preference. A whole or fractional amount pays its whole part (rounded toward zero); an amount
// that is not finite or is negative pays nothing; the sum never leaves the 32-bit range.
#include <cstdint>
#include <optional>

namespace tw::game {

// The coins an amount pays, or nullopt when it must be refused.
std::optional<int64_t> wholeRewardAmount(double amount);
// coins + add, held within [INT32_MIN, INT32_MAX].
int32_t addCoinsSaturated(int32_t coins, int64_t add);

}  // namespace tw::game
