// The editor view from the console (F3 in a window does the same as `editor toggle`):
//   editor                 {"on":b,"segments":n,"labels":n}, what the overlay holds now
//   editor on|off|toggle   switch it; it runs no frame and changes nothing in play
// Linked into the app, since the view reads the game's components.
#include "app/console/editor_commands.h"

#include "game/editor/editor_view.h"

namespace tw::console {

void addEditorCommands(Console& console) {
  console.add("editor", "editor [on|off|toggle]", [](Context& ctx, const Args& a) {
    auto* view = ctx.world.system<game::EditorView>();
    if (!view) return Result::fail("this run has no editor view");
    if (a.size() == 0) {
      const DebugLines& l = view->lines();
      return Result::query(Json{{"on", view->on()}, {"segments", l.segments.size()}, {"labels", l.labels.size()}});
    }
    if (a.size() != 1 || (a[0] != "on" && a[0] != "off" && a[0] != "toggle"))
      return Result::fail("usage: editor [on|off|toggle]");
    view->setOn(ctx.world, a[0] == "toggle" ? !view->on() : a[0] == "on");
    return Result::action();
  });
}

}  // namespace tw::console
