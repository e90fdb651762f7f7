/*
 * Declares the single call that registers the game's ad component types.
 */
#pragma once
#include "runtime/core/reflection.h"

namespace tw::game {

void registerAdsTypes(TypeRegistry& types);

}  // namespace tw::game
