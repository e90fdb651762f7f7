/*
 * Picks the active outermost canvases, sorts them and hands their shown objects to a callback,
 * parents before children.
 */
#include "runtime/ui/ui_tree.h"

#include <algorithm>

#include "runtime/ui/canvas.h"

namespace tw {
namespace {

// The search starts at the parent, so an object's own Canvas does not count.
bool insideAnotherCanvas(const Object& o) {
  for (const Object* p = o.parent(); p; p = p->parent())
    if (p->getComponent<Canvas>()) return true;
  return false;
}

void walkShown(Object& o, const std::function<void(Object&)>& f) {
  // Returning before the children hides the whole subtree with its parent.
  if (!o.activeInHierarchy() || o.markedForRemoval()) return;
  f(o);
  for (const auto& c : o.children()) walkShown(*c, f);
}

}  // namespace

std::vector<Canvas*> rootCanvasesInDrawOrder(const World& world) {
  std::vector<Canvas*> out;
  for (Canvas* c : world.componentsOfType<Canvas>())
    if (c->isActiveAndEnabled() && !insideAnotherCanvas(c->object())) out.push_back(c);
  // Stable, so canvases of equal sortOrder keep the order the world lists them in.
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  return out;
}

void forEachShownUiObject(const World& world, const std::function<void(Object&)>& f) {
  for (Canvas* c : rootCanvasesInDrawOrder(world)) walkShown(c->object(), f);
}

}  // namespace tw
