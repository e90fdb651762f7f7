#pragma once
// A small HUD for UI and input tests: a 1280x720 canvas, buttons bound to a recorder, and a
// helper to place elements. Nothing here needs a window.
#include "runtime/core/world.h"
#include "runtime/ui/button.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/flight_stick.h"
#include "runtime/ui/register_ui_types.h"
#include "runtime/ui/ui_rect.h"
#include "runtime/ui/ui_viewport.h"

namespace tw::test {

// Records the clicks it receives.
class ClickRecorder : public Component {
 public:
  int clicks = 0;
  int lastArgument = -1;
  void Hit(int argument) {
    ++clicks;
    lastArgument = argument;
  }
};

struct UiTestScene {
  UiTestScene() {
    registerUiTypes(world.types());
    world.types().add<ClickRecorder>("ClickRecorder").handler("Hit", &ClickRecorder::Hit);
    world.setService<UiViewport>(&viewport);
    recorder = &world.createObject("Recorder").addComponent<ClickRecorder>();
    hud = &world.createObject("HUD");
    hud->addComponent<Canvas>();
  }

  // An element centred at `centre` (reference units from the canvas centre, y up).
  UiRect& place(Object& o, Vec2 centre, Vec2 size) {
    UiRect& r = o.addComponent<UiRect>();
    r.size = size;
    r.setAnchoredPosition(centre);
    return r;
  }

  Button& button(const std::string& name, Vec2 centre, Vec2 size = {100, 100}, std::optional<int> argument = {},
                 Object* parent = nullptr) {
    Object& o = world.createObject(name, parent ? parent : hud);
    place(o, centre, size);
    Button& b = o.addComponent<Button>();
    b.onClick = {&recorder->object(), "ClickRecorder", "Hit", argument, {}};
    return b;
  }

  // A 200x200 stick with a 60x60 knob child that may travel 50 units.
  FlightStick& flightStick(Vec2 centre) {
    Object& base = world.createObject("Stick", hud);
    place(base, centre, {200, 200});
    FlightStick& stick = base.addComponent<FlightStick>();
    Object& knob = world.createObject("Knob", &base);
    place(knob, {0, 0}, {60, 60});
    stick.knob = &knob;
    stick.travel = 50;
    return stick;
  }

  // Screen pixels of a point given in reference units from the canvas centre (at scale 1).
  Vec2 screenAt(Vec2 centre) const { return {640.0f + centre.x, 360.0f - centre.y}; }

  UiViewport viewport;
  World world;
  ClickRecorder* recorder = nullptr;
  Object* hud = nullptr;
};

}  // namespace tw::test
