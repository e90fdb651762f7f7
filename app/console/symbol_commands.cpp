// Console command for the player's checkpoint symbols setting:
//   symbols         whether the symbols are shown (true or false)
//   symbols on|off  turns them on or off, as the settings panel does (saved with the settings)
#include "app/console/symbol_commands.h"

#include "runtime/prefs/user_settings.h"

namespace tw::console {

void addSymbolCommands(Console& console) {
  console.add("symbols", "symbols [on|off]", [](Context& ctx, const Args& a) {
    auto* settings = ctx.world.service<prefs::SettingsService>();
    if (!settings) return Result::fail("no player settings in this run");
    if (a.size() == 0) return Result::query(settings->get().checkpointSymbols);
    if (a.size() != 1 || (a[0] != "on" && a[0] != "off")) return Result::fail("usage: symbols [on|off]");
    prefs::UserSettings s = settings->get();
    s.checkpointSymbols = a[0] == "on";
    // The change holds for this run and is saved again later; the answer says it is not yet.
    if (const tw::Result<void> saved = settings->set(s); !saved) return Result::fail(saved.failure().detail);
    return Result::action();
  });
}

}  // namespace tw::console
