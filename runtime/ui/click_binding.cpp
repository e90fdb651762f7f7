#include "runtime/ui/click_binding.h"

namespace tw {

Component* ClickBinding::receiver() const {
  Object* o = target.get();
  return o ? componentOfTypeName(*o, component) : nullptr;
}

bool ClickBinding::canInvoke() const {
  if (handler.empty()) return false;
  const Component* c = receiver();
  return c && c->type().handler(handler) != nullptr;
}

bool ClickBinding::invoke(World& world) const {
  if (handler.empty()) return false;
  Component* c = receiver();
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
