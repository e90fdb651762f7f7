/*
 * Links a component to its world through the object that owns it, and passes timed work to the
 * world's scheduler with the component as its owner. The object is attached after construction, so
 * a component's constructor must not use these accessors.
 */
#include "runtime/core/component.h"

#include "runtime/core/world.h"

namespace tw {

Component::Component() : anchor_(std::make_shared<Anchor>()) { anchor_->component = this; }

// The anchor is shared and may outlive the component; clearing the pointer lets its holders see
// that the component is gone.
Component::~Component() { anchor_->component = nullptr; }

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }
const Time& Component::time() const { return object_->world().time(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Without an object there is no world to tell, so only the flag changes.
  if (object_) world().onEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && object_ && object_->activeInHierarchy() && !object_->markedForRemoval();
}

void Component::startRoutine(std::string_view name, Routine routine) {
  // A routine cannot run on an inactive object, as it would be stopped at once anyway.
  if (!object_ || !object_->activeInHierarchy()) return;
  world().scheduler().start(*this, name, std::move(routine));
}
void Component::stopRoutine(std::string_view name) { world().scheduler().stop(*this, name); }
void Component::stopAllRoutines() { world().scheduler().stopAll(*this); }
bool Component::isRoutineRunning(std::string_view name) const { return world().scheduler().isRunning(*this, name); }

void Component::invoke(std::string_view handler, double delaySeconds) {
  world().scheduler().invoke(*this, handler, delaySeconds);
}
void Component::cancelInvoke(std::string_view handler) { world().scheduler().cancelInvoke(*this, handler); }
bool Component::isInvoking(std::string_view handler) const { return world().scheduler().isInvoking(*this, handler); }

}  // namespace tw
