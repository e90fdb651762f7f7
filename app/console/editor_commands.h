#pragma once
#include "app/console/console.h"

namespace tw::console {

void addEditorCommands(Console& console);  // editor [on|off|toggle]

}  // namespace tw::console
