#pragma once
// The mode choice: career (1) or free roam (0), handed to the mode scene through the store.
// Career always opens on its level select.
#include "runtime/core/world.h"

namespace tw::game {

class ChooseMode : public Component {
 public:
  void onStart() override;
  void ModeClick(int Mode);
  void BackClick();
};

// Registers ChooseMode with its handlers.
void registerChooseModeType(TypeRegistry& types);

}  // namespace tw::game
