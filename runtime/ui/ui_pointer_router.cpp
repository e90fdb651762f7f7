#include "runtime/ui/ui_pointer_router.h"

#include "runtime/ui/ui_rect.h"
#include "runtime/ui/ui_tree.h"
#include "runtime/ui/ui_viewport.h"

namespace tw {

UiPointerTarget* hitTest(const World& world, Vec2 screen) {
  const Vec2 viewport = viewportSize(world);
  UiPointerTarget* top = nullptr;
  // Draw order: the last element containing the point is the one on top.
  forEachShownUiObject(world, [&](Object& o) {
    const UiRect* rect = o.getComponent<UiRect>();
    if (!rect) return;
    for (UiPointerTarget* t : o.getComponents<UiPointerTarget>())
      if (t->acceptsPointer() && rect->screenRect(viewport).contains(screen)) top = t;
  });
  return top;
}

UiPointerTarget* UiPointerRouter::down(World& world, int pointerId, Vec2 screen) {
  up(world, pointerId, screen);  // a second press of the same id means its lift was lost
  UiPointerTarget* t = hitTest(world, screen);
  if (!t) return nullptr;
  captures_[pointerId] = t;
  t->pointerDown(pointerId, screen);
  return t;
}

void UiPointerRouter::move(World&, int pointerId, Vec2 screen) {
  if (UiPointerTarget* t = captured(pointerId)) t->pointerDrag(pointerId, screen);
}

void UiPointerRouter::up(World& world, int pointerId, Vec2 screen) {
  auto it = captures_.find(pointerId);
  if (it == captures_.end()) return;
  UiPointerTarget* t = it->second.get();
  captures_.erase(it);
  if (!t) return;  // removed while pressed
  const UiRect* rect = t->object().getComponent<UiRect>();
  const bool inside = t->acceptsPointer() && rect && rect->screenRect(viewportSize(world)).contains(screen);
  // Another finger still on it keeps it held; the click belongs to the last one to lift.
  if (!anyCaptures(*t)) t->pointerUp(pointerId, screen, inside);
}

void UiPointerRouter::cancelAll() {
  auto captures = std::move(captures_);
  captures_.clear();
  for (auto& [id, t] : captures)
    if (t && !anyCaptures(*t)) t->pointerUp(id, {-1.0f, -1.0f}, false);
}

UiPointerTarget* UiPointerRouter::captured(int pointerId) const {
  auto it = captures_.find(pointerId);
  return it == captures_.end() ? nullptr : it->second.get();
}

bool UiPointerRouter::anyCaptures(const UiPointerTarget& target) const {
  for (const auto& [id, t] : captures_)
    if (t.get() == &target) return true;
  return false;
}

}  // namespace tw
