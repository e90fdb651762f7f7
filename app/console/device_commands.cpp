// Console commands for the device: network reachability.
#include "app/console/console.h"
#include "runtime/device/reachability.h"

namespace tw::console {

void addDeviceCommands(Console& console) {
  console.add("network", "network [on|off]", [](Context& ctx, const Args& a) {
    // Looked up on each call, so the command can be registered even where the run has no such
    // service.
    auto* net = ctx.world.service<device::Reachability>();
    if (!net) return Result::fail("no device reachability in this run");
    // Without a word it is a query, which expect can compare with true or false.
    if (a.size() == 0) return Result::query(net->reachable());
    if (a.size() != 1 || (a[0] != "on" && a[0] != "off")) return Result::fail("usage: network [on|off]");
    net->setReachable(a[0] == "on");
    return Result::action();
  });
}

}  // namespace tw::console
