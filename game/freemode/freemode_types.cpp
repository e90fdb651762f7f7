/*
 * Describes the playarea mode to the type registry, with InLevelMode as its base: first the
 * fields, through the helper shared by in-level modes, then the handlers for fuel and the alert.
 */
#include "game/freemode/playarea.h"
#include "runtime/anim/animation.h"
#include "runtime/ui/button.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui/ui_text.h"

namespace tw::game {

void registerFreemodeTypes(TypeRegistry& types) {
  auto roam = types.add<playarea, InLevelMode>("playarea");
  // The first callback is empty because playarea adds no fields at that place.
  registerInLevelFields(
      roam, [](auto&) {},
      [](auto& t) {
        t.field("temptime", &playarea::temptime)
            .field("LowFuelAlert", &playarea::LowFuelAlert)
            .field("NoInternetAlert", &playarea::NoInternetAlert);
      },
      [](auto& t) { t.field("RfuelB", &playarea::RfuelB).field("DfuelB", &playarea::DfuelB); });
  // Handlers are found by these strings, so changing one cuts off callers that use the old name.
  roam.handler("DoubleFuel", &playarea::DoubleFuel)
      .handler("ReFuel", &playarea::ReFuel)
      .handler("DFuel", &playarea::DFuel)
      .handler("RFuel", &playarea::RFuel)
      .handler("NoInternetOkClick", &playarea::NoInternetOkClick);
}

}  // namespace tw::game
