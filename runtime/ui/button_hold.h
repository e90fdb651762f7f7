#pragma once
// Handlers for the moment a button goes down and the moment it comes up, for buttons that act
// while they are held (a gun that fires until let go). It sits beside a Button and follows the
// button's held state, so a finger, a key bound with "press:" and the console's press/release
// all work it the same way. Hiding the button mid-hold counts as letting go.
#include "runtime/core/world.h"
#include "runtime/ui/click_binding.h"

namespace tw {

class ButtonHold : public Component {
 public:
  ClickBinding onDown;  // called when the button becomes held
  ClickBinding onUp;    // called when it stops being held (same target and component as onDown)

  void onFrame() override;
  void onDisable() override;

 private:
  bool wasHeld_ = false;
};

void registerButtonHoldType(TypeRegistry& types);

}  // namespace tw
