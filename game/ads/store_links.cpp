#include "game/ads/store_links.h"

namespace tw::game {

void openStorePage(World& world, StorePage page) {
  // The device's URL opener (with its allow-list) is not in this build yet; until it is, the
  // request is only logged, so a press is visible and nothing is launched.
  world.log().info(std::string("store page requested: ") + (page == StorePage::RateUs ? "rate" : "developer"));
}

}  // namespace tw::game
