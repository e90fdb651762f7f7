#pragma once
// Free roam's controller, on the camera of scene "Main": the fuel that runs down one second per
// second of play and freezes the world when it is empty, the refuel and double-fuel buttons that
// pay with a rewarded video, and the in-level buttons, which behave as the career's except where
// free roam differs (scene loads, the kit's own driving aids, drive types, the repair request).
#include <string>

#include "runtime/core/world.h"
#include "runtime/ui/texture_name.h"

namespace tw {
class Animation;
class Button;
class UiRawImage;
class UiText;
}  // namespace tw

namespace tw::game {

class playarea : public Component {
 public:
  static constexpr int kDefaultFullTank = 300;  // seconds, for a scene that gives none that is usable

  // Fields in declaration order; references are set in the scene.
  Ref<Object> Setting, Gearing, pause;      // settings panel, gear panel, pause panel
  Ref<UiRawImage> AbsON, TcON, Rear, Auto;  // driving-aid button icons
  TextureName abs1, abs2, tc1, tc2, rear1, FXF, Front, auto1, none, offroad;
  bool set = true;   // settings panel closed
  bool gear = true;  // gear panel closed
  Ref<Animation> settin12, gearing12;
  Ref<Button> pause123, gas123, brack123, setting123, gearing123;
  Ref<UiText> Timer;   // fuel display, mm:ss
  int TimeS = kDefaultFullTank;  // fuel left, seconds; the scene value is the full tank (> 0)
  int temptime = 0;    // the full tank, copied from TimeS at start
  Ref<Object> LowFuelAlert;     // out-of-fuel panel
  Ref<Object> NoInternetAlert;  // a fuel button pressed offline
  Ref<Object> Repairalert;
  Ref<Button> RfuelB;  // refuel: a full tank
  Ref<Button> DfuelB;  // double fuel: twice the full tank

  void onStart() override;
  void onAfterFrame() override;  // the fuel display, after this frame's count-down step

  // Fuel.
  void DoubleFuel();
  void ReFuel();
  void DFuel();  // the double-fuel reward, called by the ad manager
  void RFuel();  // the refuel reward
  void NoInternetOkClick();  // closes the no-internet panel

  // In-level buttons.
  void PauseClick();
  void ResumeClick();
  void RestartClick();
  void CancleClick();
  void HomeClick();
  void Late();
  void OkClick();
  void ResetClick();
  void RepairClick();
  void PlaneClick();
  void RepairOkClick();
  void SettingClick();
  void GearingClick();
  void SettingGearDisable();
  void ABSClick();
  void TCClick();
  void RearClick();
  void AutoClick();
  void fire_On();
  void fire_Off();
  void Missile_Fire();
  void MoreGame();
  void RateUS();
  void ClickSound(int ran);
  void VolumeONOFF();

 private:
  Routine GoTimer();
  void outOfFuel();
  void askForFuel(int purpose, const Ref<Button>& pressed);
  void grantFuel(const Ref<Button>& asked, int seconds);
};

void registerFreemodeTypes(TypeRegistry& types);

}  // namespace tw::game
