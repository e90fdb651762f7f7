#pragma once
// A button: clicked through the same path by a pointer, a key binding or the console.
// A click reaches its handler only while the button is shown (active in the hierarchy) and
// interactable. Gas, brake and fire read the press-and-hold state instead.
#include "runtime/core/world.h"
#include "runtime/ui/click_binding.h"
#include "runtime/ui/texture_name.h"
#include "runtime/ui/ui_pointer_target.h"

namespace tw {

class Button : public UiPointerTarget {
 public:
  bool interactable = true;
  ClickBinding onClick;

  // How it looks: a colour for each state, drawn as a plain rectangle or tinting the texture.
  Vec4 normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  TextureName texture;
  // Drawn as pressed while set: a key or pad button holds the action this button stands for.
  // Only the look; it neither clicks nor counts as held.
  bool lit = false;

  // Whether a pointer or the console may use it now.
  bool canBeUsed() const { return interactable && isActiveAndEnabled(); }
  // Calls the bound handler; false when the button cannot be used or nothing is bound.
  bool click();
  void press();
  void release();
  bool held() const { return held_; }
  Vec4 currentColor() const;

  void onDisable() override { held_ = false; }

  bool acceptsPointer() const override { return canBeUsed(); }
  void pointerDown(int pointerId, Vec2 screen) override;
  void pointerUp(int pointerId, Vec2 screen, bool inside) override;

 private:
  bool held_ = false;
};

void registerButtonType(TypeRegistry& types);

}  // namespace tw
