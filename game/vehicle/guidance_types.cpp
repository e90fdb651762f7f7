#include "game/vehicle/guidance_types.h"

#include "game/vehicle/arrow.h"
#include "game/vehicle/bt_scale.h"
#include "game/vehicle/resetpoints.h"
#include "runtime/ui/ui_rect.h"

namespace tw::game {

void registerGuidanceTypes(TypeRegistry& types) {
  types.add<Arrow>("Arrow").field("lookat", &Arrow::lookat).field("foo", &Arrow::foo);
  types.add<BTScale>("BTScale")
      .field("parentsize", &BTScale::parentsize)
      .field("realwidth", &BTScale::realwidth)
      .field("realheight", &BTScale::realheight);
  types.add<Resetpoints>("Resetpoints").field("rayColor", &Resetpoints::rayColor).field("path", &Resetpoints::path).viewOnly();
}

}  // namespace tw::game
