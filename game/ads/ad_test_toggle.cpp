/*
 * Registers text names through which the toggle's panel field and press handler can be reached.
 */
#include "game/ads/ad_test_toggle.h"

#include "runtime/core/reflection.h"

namespace tw::game {

void registerAdTestToggleType(TypeRegistry& types) {
  types.add<AdTestToggle>("AdTestToggle").field("panel", &AdTestToggle::panel).handler("Toggle", &AdTestToggle::Toggle);
}

}  // namespace tw::game
