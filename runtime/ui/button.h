#pragma once
// A button: clicked through the same path by a pointer, a key binding or the console.
// A click reaches its handler only while the button is shown (active in the hierarchy) and
// interactable. Gas, brake and fire read the press-and-hold state instead.
#include "runtime/core/world.h"
#include "runtime/ui/click_binding.h"

namespace tw {

class Button : public Component {
 public:
  bool interactable = true;
  ClickBinding onClick;

  // Whether a pointer or the console may use it now.
  bool canBeUsed() const { return interactable && isActiveAndEnabled(); }
  // Calls the bound handler; false when the button cannot be used or nothing is bound.
  bool click();
  void press();
  void release();
  bool held() const { return held_; }

  void onDisable() override { held_ = false; }

 private:
  bool held_ = false;
};

void registerButtonType(TypeRegistry& types);

}  // namespace tw
