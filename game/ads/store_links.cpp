#include "game/ads/store_links.h"

#include "runtime/device/url_opener.h"

namespace tw::game {

void openStorePage(World& world, StorePage page) {
  // The opener checks the address against the configured pages; a world without one (a bare
  // test world) only logs the request.
  const std::string_view link = page == StorePage::RateUs ? device::kRateLink : device::kDeveloperLink;
  if (auto* opener = world.service<device::UrlOpener>()) {
    opener->openLink(link);
    return;
  }
  world.log().info("store page requested without a URL opener: " + std::string(link));
}

}  // namespace tw::game
