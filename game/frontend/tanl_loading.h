#pragma once
// The short stop between the menu and the tank choice: it goes on to "ChooseTank" at once.
#include "runtime/core/world.h"

namespace tw::game {

class TanlLoading : public Component {
 public:
  void onStart() override;
};

// Registers TanlLoading (it has no fields).
void registerTanlLoadingType(TypeRegistry& types);

}  // namespace tw::game
