#pragma once
// A demonstration component for the console walk-through: a lamp that blinks on a timed
// routine and a button that changes its pace. It exercises scene file -> reflection ->
// lifecycle -> routine -> console without any game subsystem.
#include "runtime/core/world.h"

namespace tw::demo {

class Beacon : public Component {
 public:
  float period = 1.0f;  // seconds of game time between toggles, > 0
  Ref<Object> lamp;     // the object switched on and off
  int blinks = 0;       // toggles so far

  void onStart() override;
  void SetPeriodTenths(int tenths);  // button handler: period = tenths / 10 s
  void Stop();

 private:
  Routine Blink();
};

void registerDemoTypes(TypeRegistry& types);

}  // namespace tw::demo
