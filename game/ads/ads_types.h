#pragma once
#include "runtime/core/reflection.h"

namespace tw::game {

void registerAdsTypes(TypeRegistry& types);
// The two managers' class-wide state back to a fresh run's.
void resetAdsClassState();

}  // namespace tw::game
