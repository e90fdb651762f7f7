#pragma once
// The store pages the ad manager opens: the game's own page (rate us) and the maker's
// developer page (more games). The addresses are the device's configured links.
#include "runtime/core/world.h"

namespace tw::game {

enum class StorePage { RateUs, MoreGames };

// Hands the page to the device's URL opener.
void openStorePage(World& world, StorePage page);

}  // namespace tw::game
