/*
 * Declares the one call that registers the front end's component types.
 */
#pragma once
#include "runtime/core/reflection.h"

namespace tw::game {

void registerFrontendTypes(TypeRegistry& types);

}  // namespace tw::game
