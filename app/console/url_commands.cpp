// Console commands for the device: the external pages opened since the last call (`urls`).
#include "app/console/console.h"
#include "runtime/device/url_opener.h"

namespace tw::console {

void addUrlCommands(Console& console) {
  console.add("urls", "urls", [](Context& ctx, const Args& a) {
    if (a.size() != 0) return Result::fail("usage: urls");
    auto* opener = ctx.world.service<device::UrlOpener>();
    if (!opener) return Result::fail("no URL opener in this run");
    Json list = Json::array();
    for (const std::string& url : opener->takeOpened()) list.push_back(url);
    return Result::query(list);
  });
}

}  // namespace tw::console
