#pragma once
// What a button calls when clicked: a handler of a component on a target object, with an
// optional integer argument. Bound in scene files by name, called through the type registry.
#include <optional>
#include <string>

#include "runtime/core/world.h"

namespace tw {

struct ClickBinding {
  Ref<Object> target;
  std::string component;
  std::string handler;
  std::optional<int> argument;
  // When set, the target is the first active object with this tag at the moment of the click
  // (a HUD button serving whichever tank the player chose).
  std::string targetTag;

  // The bound component, or nullptr when the target or the component is gone.
  Component* receiver(World& world) const;
  // Whether invoke would reach a handler now (the console reports a dead binding as a failure).
  bool canInvoke(World& world) const;
  // Calls the handler; returns false (and logs) when the binding cannot be served.
  bool invoke(World& world) const;
  std::string describe() const;  // "CareerMode.TargetOKClick(3)"
};

}  // namespace tw
