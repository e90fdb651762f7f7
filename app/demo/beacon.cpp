/*
 * Blinks a lamp from a named routine that waits one period, toggles and counts, for as long as it
 * runs. Handlers restart or stop that routine by its name.
 */
#include "app/demo/beacon.h"

namespace tw::demo {

void Beacon::onStart() {
  if (period <= 0.0f) {
    world().log().warning(object().path() + ": Beacon.period must be > 0; using 1");
    period = 1.0f;
  }
  startRoutine("Blink", Blink());
}

Routine Beacon::Blink() {
  for (;;) {
    co_await waitSeconds(period);
    if (Object* l = lamp.get()) l->setActive(!l->activeSelf());
    ++blinks;
  }
}

void Beacon::SetPeriodTenths(int tenths) {
  if (tenths <= 0) return;
  period = static_cast<float>(tenths) / 10.0f;
  // Ends the wait at the old pace; the new loop waits a full new period first, 0.5 s for 5 tenths.
  stopRoutine("Blink");
  startRoutine("Blink", Blink());
}

void Beacon::Stop() { stopRoutine("Blink"); }

void registerDemoTypes(TypeRegistry& types) {
  types.add<Beacon>("Beacon")
      .field("period", &Beacon::period).unit("s")
      .field("lamp", &Beacon::lamp)
      .field("blinks", &Beacon::blinks)
      .handler("SetPeriodTenths", &Beacon::SetPeriodTenths)
      .handler("Stop", &Beacon::Stop);
}

}  // namespace tw::demo
