#pragma once
// Free roam's controller, on the camera of scene "Main": the fuel that runs down one second per
// second of play and freezes the world when it is empty, the refuel and double-fuel buttons that
// pay with a rewarded video; the in-level buttons are InLevelMode's, with free roam's own scene
// loads and the kit's own driving aids and drive types.
#include <string>

#include "game/modes/in_level_mode.h"
#include "runtime/core/world.h"

namespace tw {
class Button;
}  // namespace tw

namespace tw::game {

class playarea : public InLevelMode {
 public:
  static constexpr int kDefaultFullTank = 300;  // seconds, for a scene that gives none that is usable

  playarea();

  // Free roam's own fields; references are set in the scene. Of the shared HUD, Timer shows the
  // fuel left and TimeS counts it down in seconds; the scene value is the full tank (> 0).
  int fullTank = 0;               // "temptime": the full tank, s, copied from TimeS at start
  Ref<Object> LowFuelAlert;       // out-of-fuel panel
  Ref<Object> NoInternetAlert;    // a fuel button pressed offline
  Ref<Button> refuelButton;       // "RfuelB": a full tank
  Ref<Button> doubleFuelButton;   // "DfuelB": twice the full tank

  void onStart() override;
  void onAfterFrame() override;  // the fuel display, after this frame's count-down step

  // Fuel.
  void DoubleFuel();
  void ReFuel();
  void DFuel();  // the double-fuel reward, called by the ad manager
  void RFuel();  // the refuel reward
  void NoInternetOkClick();  // closes the no-internet panel

 protected:
  // Free roam's aid buttons switch the kit's own ABS, traction control and drive type.
  void absChosen(bool on) override;
  void tractionChosen(bool on) override;
  void driveTypeChosen(vehicle::DriveType drive) override;

 private:
  Routine GoTimer();
  void outOfFuel();
  void askForFuel(int purpose, const Ref<Button>& pressed);
  void grantFuel(const Ref<Button>& asked, int seconds);
};

void registerFreemodeTypes(TypeRegistry& types);

}  // namespace tw::game
