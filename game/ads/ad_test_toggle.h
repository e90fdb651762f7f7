#pragma once
// Opens and closes the ad test panel: a debug key (F9) and a hidden corner button press it.
#include "runtime/core/world.h"

namespace tw::game {

class AdTestToggle : public Component {
 public:
  Ref<Object> panel;  // the test panel, hidden at start

  void Toggle() {
    if (Object* p = panel.get()) p->setActive(!p->activeSelf());
  }
};

// Registers AdTestToggle with its field and its Toggle handler.
void registerAdTestToggleType(TypeRegistry& types);

}  // namespace tw::game
