/*
 * Turns pointer presses into clicks on a bound handler, tracks the held state and picks the colour
 * to draw. A pointer press sets held_, and lifting it inside the button clicks.
 */
#include "runtime/ui/button.h"

namespace tw {

// Checks usability itself because callers can reach it without a preceding press.
bool Button::click() {
  if (!canBeUsed()) return false;
  return onClick.invoke(world());
}

void Button::press() {
  if (canBeUsed()) held_ = true;
}

void Button::release() { held_ = false; }

// Disabled wins over held and lit, so a button that loses interactable while pressed shows the
// disabled colour at once.
Vec4 Button::currentColor() const {
  if (!interactable) return disabledColor;
  return held_ || lit ? pressedColor : normalColor;
}

void Button::pointerDown(int, Vec2) { press(); }

void Button::pointerUp(int, Vec2, bool inside) {
  // The state is saved because release() clears it, and releasing first means the handler already
  // sees held() as false. A press that began elsewhere, or was cancelled by onDisable(), does not
  // click.
  const bool wasHeld = held_;
  release();
  if (inside && wasHeld) click();
}

// The parts of onClick are registered as separate properties through accessors, since they are
// members of a nested object rather than of Button.
void registerButtonType(TypeRegistry& types) {
  types.add<Button>("Button")
      .field("interactable", &Button::interactable)
      .field("normalColor", &Button::normalColor)
      .field("pressedColor", &Button::pressedColor)
      .field("disabledColor", &Button::disabledColor)
      .field("texture", &Button::texture)
      .property<Ref<Object>>(
          "target", [](const Button& b) { return b.onClick.target; },
          [](Button& b, const Ref<Object>& v) { b.onClick.target = v; })
      .property<std::string>(
          "targetTag", [](const Button& b) { return b.onClick.targetTag; },
          [](Button& b, const std::string& v) { b.onClick.targetTag = v; })
      .property<std::string>(
          "component", [](const Button& b) { return b.onClick.component; },
          [](Button& b, const std::string& v) { b.onClick.component = v; })
      .property<std::string>(
          "handler", [](const Button& b) { return b.onClick.handler; },
          [](Button& b, const std::string& v) { b.onClick.handler = v; })
      .property<std::optional<int>>(
          "argument", [](const Button& b) { return b.onClick.argument; },
          [](Button& b, const std::optional<int>& v) { b.onClick.argument = v; });
}

}  // namespace tw
