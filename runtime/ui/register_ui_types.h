#pragma once
// Every UI component type, for the app and for tests.
#include "runtime/core/reflection.h"

namespace tw {

void registerUiTypes(TypeRegistry& types);

}  // namespace tw
