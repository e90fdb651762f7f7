// Console commands that work the UI through the same path as a pointer: a button is used only
// while it is shown and interactable.
#include "app/console/console.h"
#include "app/console/object_path.h"
#include "runtime/ui/button.h"

namespace tw::console {
namespace {

Button* buttonAt(Context& ctx, const std::string& path, std::string& error) {
  PathResult p = resolvePath(ctx.world, path);
  if (!p.object) {
    error = p.error;
    return nullptr;
  }
  Button* b = p.object->getComponent<Button>();
  if (!b) error = p.object->path() + " is not a button";
  return b;
}

}  // namespace

void addButtonCommands(Console& console) {
  console.add("click", "click P", [](Context& ctx, const Args& a) {
    if (a.size() != 1) return Result::fail("usage: click P");
    std::string error;
    Button* b = buttonAt(ctx, a[0], error);
    if (!b) return Result::fail(error);
    if (!b->isActiveAndEnabled()) return Result::fail(b->object().path() + " is hidden");
    if (!b->interactable) return Result::fail(b->object().path() + " is not interactable");
    if (!b->click()) return Result::fail(b->object().path() + ": its click reached no handler (" + b->onClick.describe() + ")");
    return Result::action();
  });
  console.add("press", "press P", [](Context& ctx, const Args& a) {
    if (a.size() != 1) return Result::fail("usage: press P");
    std::string error;
    Button* b = buttonAt(ctx, a[0], error);
    if (!b) return Result::fail(error);
    if (!b->canBeUsed()) return Result::fail(b->object().path() + " is hidden or not interactable");
    b->press();
    return Result::action();
  });
  console.add("release", "release P", [](Context& ctx, const Args& a) {
    if (a.size() != 1) return Result::fail("usage: release P");
    std::string error;
    Button* b = buttonAt(ctx, a[0], error);
    if (!b) return Result::fail(error);
    b->release();
    return Result::action();
  });
  console.add("interactable", "interactable P", [](Context& ctx, const Args& a) {
    if (a.size() != 1) return Result::fail("usage: interactable P");
    std::string error;
    Button* b = buttonAt(ctx, a[0], error);
    if (!b) return Result::fail(error);
    return Result::query(b->interactable);
  });
}

}  // namespace tw::console
