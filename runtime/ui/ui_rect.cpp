#include "runtime/ui/ui_rect.h"

#include "runtime/ui/canvas.h"
#include "runtime/ui/ui_viewport.h"

namespace tw {

Vec2 UiRect::anchoredPosition() const {
  const Vec3 p = transform().localPosition();
  return {p.x, p.y};
}

void UiRect::setAnchoredPosition(Vec2 p) {
  const Vec3 old = transform().localPosition();
  transform().setLocalPosition({p.x, p.y, old.z});
}

const Canvas* UiRect::canvas() const {
  for (const Object* o = &object(); o; o = o->parent())
    if (const Canvas* c = o->getComponent<Canvas>()) return c;
  return nullptr;
}

float UiRect::scale(Vec2 screen) const {
  const Canvas* c = canvas();
  return c ? c->scaleFor(screen) : 1.0f;
}

bool UiRect::mirrored() const {
  const Canvas* c = canvas();
  return c && c->mirrorRightToLeft && readsRightToLeft(world());
}

UiRect::Local UiRect::localRect(Vec2 screen) const {
  Local r = layoutRect(screen);
  if (!mirrored()) return r;
  // Mirroring the whole canvas about its centre line is the same as flipping every anchor,
  // pivot and offset on the way down, and cannot miss a level.
  const float width = screen.x / scale(screen);
  return {{width - r.max.x, r.min.y}, {width - r.min.x, r.max.y}};
}

UiRect::Local UiRect::layoutRect(Vec2 screen) const {
  // A canvas covers the whole screen whatever its own rectangle says.
  Local parent{{0.0f, 0.0f}, screen / scale(screen)};
  if (object().getComponent<Canvas>()) return parent;
  // Otherwise the parent element's rectangle, or the whole canvas.
  if (const Object* up = object().parent())
    if (const UiRect* p = up->getComponent<UiRect>()) parent = p->layoutRect(screen);
  const Vec2 span = parent.max - parent.min;
  const Vec2 aMin = parent.min + span * anchorMin;
  const Vec2 aMax = parent.min + span * anchorMax;
  const Vec2 extent = (aMax - aMin) + size;
  const Vec2 pivotAt = aMin + (aMax - aMin) * pivot + anchoredPosition();
  const Vec2 min = pivotAt - extent * pivot;
  return {min, min + extent};
}

ScreenRect UiRect::screenRect(Vec2 screen) const {
  const Local l = localRect(screen);
  const float s = scale(screen);
  return {{l.min.x * s, screen.y - l.max.y * s}, {l.max.x * s, screen.y - l.min.y * s}};
}

ScreenRect UiRect::screenRect() const { return screenRect(viewportSize(world())); }

void registerUiRectType(TypeRegistry& types) {
  types.add<UiRect>("UiRect")
      .field("anchorMin", &UiRect::anchorMin)
      .field("anchorMax", &UiRect::anchorMax)
      .field("pivot", &UiRect::pivot)
      .field("size", &UiRect::size).unit("px")
      .property<Vec2>(
          "anchoredPosition", [](const UiRect& r) { return r.anchoredPosition(); },
          [](UiRect& r, Vec2 v) { r.setAnchoredPosition(v); })
      .unit("px");
}

}  // namespace tw
