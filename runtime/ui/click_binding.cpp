/*
 * Resolves a binding from names to a live component and handler afresh on each call, keeping
 * nothing in between. Checking and invoking share the same lookup, but only invoking logs a
 * failure.
 */
#include "runtime/ui/click_binding.h"

namespace tw {

Component* ClickBinding::receiver(World& world) const {
  // A tag that finds nothing does not fall back to target.
  Object* o = targetTag.empty() ? target.get() : world.findWithTag(targetTag);
  return o ? componentOfTypeName(*o, component) : nullptr;
}

bool ClickBinding::canInvoke(World& world) const {
  if (handler.empty()) return false;
  const Component* c = receiver(world);
  return c && c->type().handler(handler) != nullptr;
}

bool ClickBinding::invoke(World& world) const {
  // An empty handler fails silently; the warnings are for names that do not resolve.
  if (handler.empty()) return false;
  Component* c = receiver(world);
  if (!c) {
    world.log().warning("button bound to " + describe() + ": the target or its component is missing");
    return false;
  }
  const HandlerInfo* h = c->type().handler(handler);
  if (!h) {
    world.log().warning("button bound to " + describe() + ": no such handler");
    return false;
  }
  h->call(*c, argument);
  return true;
}

std::string ClickBinding::describe() const {
  std::string s = component + "." + handler;
  if (argument) s += "(" + std::to_string(*argument) + ")";
  return s;
}

}  // namespace tw
