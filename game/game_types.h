#pragma once
#include "runtime/core/reflection.h"

namespace tw::game {

// Registers every component type of the game's subsystems.
void registerGameTypes(TypeRegistry& types);
// Clears the class-wide values (live managers, airborne and propeller flags) between runs.
void resetClassState();

}  // namespace tw::game
