/*
 * Turns the polled held state of a Button into two events by comparing it each frame with the last
 * state seen and invoking a binding only on a change. The frame and disable callbacks share that
 * remembered flag, so a press already reported gets one release, whichever of them notices first.
 */
#include "runtime/ui/button_hold.h"

#include "runtime/ui/button.h"

namespace tw {

void ButtonHold::onFrame() {
  // With no Button on the object this reads as not held, so losing the Button mid-hold still sends
  // onUp.
  const Button* b = object().getComponent<Button>();
  const bool held = b && b->held();
  if (held == wasHeld_) return;
  // Stored before the handler runs, so a handler that leads back into onDisable finds the new
  // state.
  wasHeld_ = held;
  (held ? onDown : onUp).invoke(world());
}

void ButtonHold::onDisable() {
  if (!wasHeld_) return;
  wasHeld_ = false;
  onUp.invoke(world());
}

void registerButtonHoldType(TypeRegistry& types) {
  // One target for both ends of the hold; the handlers differ.
  types.add<ButtonHold>("ButtonHold")
      .property<Ref<Object>>(
          "target", [](const ButtonHold& h) { return h.onDown.target; },
          [](ButtonHold& h, const Ref<Object>& v) { h.onDown.target = h.onUp.target = v; })
      .property<std::string>(
          "targetTag", [](const ButtonHold& h) { return h.onDown.targetTag; },
          [](ButtonHold& h, const std::string& v) { h.onDown.targetTag = h.onUp.targetTag = v; })
      .property<std::string>(
          "component", [](const ButtonHold& h) { return h.onDown.component; },
          [](ButtonHold& h, const std::string& v) { h.onDown.component = h.onUp.component = v; })
      .property<std::string>(
          "downHandler", [](const ButtonHold& h) { return h.onDown.handler; },
          [](ButtonHold& h, const std::string& v) { h.onDown.handler = v; })
      .property<std::string>(
          "upHandler", [](const ButtonHold& h) { return h.onUp.handler; },
          [](ButtonHold& h, const std::string& v) { h.onUp.handler = v; });
}

}  // namespace tw
