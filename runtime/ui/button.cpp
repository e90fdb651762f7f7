#include "runtime/ui/button.h"

namespace tw {

bool Button::click() {
  if (!canBeUsed()) return false;
  return onClick.invoke(world());
}

void Button::press() {
  if (canBeUsed()) held_ = true;
}

void Button::release() { held_ = false; }

void registerButtonType(TypeRegistry& types) {
  types.add<Button>("Button")
      .field("interactable", &Button::interactable)
      .property<Ref<Object>>(
          "target", [](const Button& b) { return b.onClick.target; },
          [](Button& b, const Ref<Object>& v) { b.onClick.target = v; })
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
