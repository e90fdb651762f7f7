#pragma once
#include "app/console/console.h"

namespace tw::console {

void addTrafficCommands(Console& console);  // traffic count|moving|problems

}  // namespace tw::console
