/*
 * Fills one registry by calling the register function of each UI component in turn; a new UI type
 * needs its own call here to be known to registries filled this way.
 */
#include "runtime/ui/register_ui_types.h"

#include "runtime/ui/button.h"
#include "runtime/ui/button_hold.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/flight_stick.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui/ui_menu.h"
#include "runtime/ui/ui_rect.h"
#include "runtime/ui/ui_steering_wheel.h"
#include "runtime/ui/ui_text.h"

namespace tw {

void registerUiTypes(TypeRegistry& types) {
  registerCanvasType(types);
  registerUiRectType(types);
  registerButtonType(types);
  registerUiTextType(types);
  registerUiImageTypes(types);
  registerFlightStickType(types);
  registerSteeringWheelType(types);
  registerButtonHoldType(types);
  registerUiMenuType(types);
}

}  // namespace tw
