#pragma once
#include "runtime/core/reflection.h"

namespace tw::game {

// The arrow, the button scaler and the reset-path aid (the wheel-model aligner registers with the vehicle types).
void registerGuidanceTypes(TypeRegistry& types);

}  // namespace tw::game
