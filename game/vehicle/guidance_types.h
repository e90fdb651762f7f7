#pragma once
#include "runtime/core/reflection.h"

namespace tw::game {

// The arrow, the wheel-model aligner, the button scaler and the reset-path aid.
void registerGuidanceTypes(TypeRegistry& types);

}  // namespace tw::game
