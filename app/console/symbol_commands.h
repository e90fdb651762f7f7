#pragma once
#include "app/console/console.h"

namespace tw::console {

void addSymbolCommands(Console& console);  // symbols [on|off]

}  // namespace tw::console
