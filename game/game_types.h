#pragma once
#include "runtime/core/reflection.h"

namespace tw::game {

// Registers every component type of the game's subsystems.
void registerGameTypes(TypeRegistry& types);

}  // namespace tw::game
