/*
 * Declares the one call that enters the traffic components into a registry.
 */
#pragma once
#include "runtime/core/reflection.h"

namespace tw::game {

void registerTrafficTypes(TypeRegistry& types);

}  // namespace tw::game
