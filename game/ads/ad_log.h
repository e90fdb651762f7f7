#pragma once
// The ad managers' log lines: two lines of 22 asterisks, then the message.
#include <string>
#include <string_view>

#include "runtime/core/world.h"

namespace tw::game {

std::string adLogLine(std::string_view message);
void adLog(World& world, std::string_view message);
// A reward amount as the log shows it: 10 for 10.0, 2.5 for 2.5, nan, inf.
std::string amountText(double amount);

}  // namespace tw::game
