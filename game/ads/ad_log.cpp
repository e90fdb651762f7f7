/*
 * Puts the star frame before a message and logs it at info level, and formats reward amounts as
 * text.
 */
#include "game/ads/ad_log.h"

#include <cstdio>

namespace tw::game {

std::string adLogLine(std::string_view message) {
  static constexpr std::string_view kStars = "**********************\n";  // 22 asterisks
  std::string line;
  // Each star line is 23 characters with its newline, so a 10-character message reserves 56.
  line.reserve(2 * kStars.size() + message.size());
  line.append(kStars).append(kStars).append(message);
  return line;
}

void adLog(World& world, std::string_view message) { world.log().info(adLogLine(message)); }

std::string amountText(double amount) {
  char buf[40];
  // Fifteen significant digits hide binary rounding: 0.1 + 0.2 prints as 0.3.
  std::snprintf(buf, sizeof buf, "%.15g", amount);
  return buf;
}

}  // namespace tw::game
