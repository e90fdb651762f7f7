#pragma once
// What the career's and free roam's controllers have in common while a level is played: the HUD
// they both hold (settings, gear and pause panels, the driving-aid icons, the panel animations
// and the buttons a panel blocks, the timer text, the repair alert) and the in-level buttons,
// answered once here. A mode says where its ways out lead and what the driving aids do to the
// car; everything else behaves the same in both.
//
// The shared handlers are registered once, on the type "InLevelMode", and each mode's type
// inherits them. The shared fields are registered by registerInLevelFields (below), called from
// each mode's registration, so they keep the order the modes have always listed them in.
#include <string>
#include <string_view>
#include <type_traits>

#include "kits/vehicle/car_controller.h"
#include "runtime/core/reflection.h"
#include "runtime/core/world.h"
#include "runtime/ui/texture_name.h"

namespace tw {
class Animation;
class Button;
class UiRawImage;
class UiText;
}  // namespace tw

namespace tw::game {

class InLevelMode : public Component {
 public:
  // Scene references, set in the scene. Where the registered name (in quotes) says little, the
  // member's name says what it is.
  Ref<Object> Setting;                      // settings panel
  Ref<Object> Gearing;                      // gear panel
  Ref<Object> pause;                        // pause panel
  Ref<UiRawImage> AbsON, TcON, Rear, Auto;  // driving-aid button icons
  TextureName abs1, abs2, tc1, tc2, rear1, FXF, Front, auto1, none, offroad;  // their pictures
  bool settingsClosed = true;     // "set"
  bool gearClosed = true;         // "gear"
  Ref<Animation> settingsOpening;  // "settin12": the settings panel's opening animation
  Ref<Animation> gearOpening;      // "gearing12"
  // Blocked while a panel is open: "pause123", "gas123", "brack123", "setting123", "gearing123".
  Ref<Button> pauseButton, gasButton, brakeButton, settingsButton, gearButton;
  Ref<UiText> Timer;        // the mode's clock: the level timer or the fuel left, mm:ss
  int TimeS = 0;            // what Timer shows, s (0..kMaxClockSeconds)
  Ref<Object> repairAlert;  // "Repairalert": shown when the wings cannot open with a broken propeller

  // Far more than any level's timer or tank, and small enough that twice it is still an int.
  static constexpr int kMaxClockSeconds = 1'000'000;
  static constexpr double kHomeDelay = 0.5;  // s of game time between HomeClick and its load

  // In-level buttons.
  void PauseClick();
  void ResumeClick();
  void RestartClick();
  void CancleClick();
  void HomeClick();
  void Late();  // HomeClick's scene change, kHomeDelay of game time later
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

 protected:
  // Where the mode's ways out lead, and whether its OK brings the sound back itself.
  struct Exits {
    std::string_view restartScene;  // RestartClick: the same run again
    std::string_view cancelScene;   // CancleClick
    bool okRestoresVolume = false;  // OkClick sets the listener volume back to 1
  };
  explicit InLevelMode(Exits exits) : exits_(exits) {}

  // What a driving-aid press does to the car beyond its icon and keys: called with the row the
  // press took (ABS or traction on, or the drive type), never for a value outside the tables.
  virtual void absChosen(bool on) = 0;
  virtual void tractionChosen(bool on) = 0;
  virtual void driveTypeChosen(vehicle::DriveType drive) = 0;

 private:
  Exits exits_;
};

// "01:20" for 80 s: minutes and seconds, each with at least two digits.
std::string formatClock(int seconds);
// At least two digits: "07".
std::string twoDigits(int n);

// The shared HUD fields on a mode's type, with the mode's own fields in three slots between them
// (after the panels, after the timer, after the repair alert): the state hash reads a
// component's fields in the order they were registered, and the recorded runs' hashes were
// written with each mode's fields in this order.
template <class Mode, class AfterPanels, class AfterTimer, class AfterAlert>
void registerInLevelFields(TypeBuilder<Mode>& t, AfterPanels afterPanels, AfterTimer afterTimer, AfterAlert afterAlert) {
  static_assert(std::is_base_of_v<InLevelMode, Mode>);
  // A member of the base, as a member of the mode (template deduction will not convert it).
  const auto field = [&t]<class M>(const char* name, M InLevelMode::*member) -> TypeBuilder<Mode>& {
    return t.template field<M>(name, member);
  };
  field("Setting", &InLevelMode::Setting);
  field("Gearing", &InLevelMode::Gearing);
  field("pause", &InLevelMode::pause);
  afterPanels(t);
  field("AbsON", &InLevelMode::AbsON);
  field("TcON", &InLevelMode::TcON);
  field("Rear", &InLevelMode::Rear);
  field("Auto", &InLevelMode::Auto);
  field("abs1", &InLevelMode::abs1);
  field("abs2", &InLevelMode::abs2);
  field("tc1", &InLevelMode::tc1);
  field("tc2", &InLevelMode::tc2);
  field("rear1", &InLevelMode::rear1);
  field("FXF", &InLevelMode::FXF);
  field("Front", &InLevelMode::Front);
  field("auto1", &InLevelMode::auto1);
  field("none", &InLevelMode::none);
  field("offroad", &InLevelMode::offroad);
  field("set", &InLevelMode::settingsClosed);
  field("gear", &InLevelMode::gearClosed);
  field("settin12", &InLevelMode::settingsOpening);
  field("gearing12", &InLevelMode::gearOpening);
  field("pause123", &InLevelMode::pauseButton);
  field("gas123", &InLevelMode::gasButton);
  field("brack123", &InLevelMode::brakeButton);
  field("setting123", &InLevelMode::settingsButton);
  field("gearing123", &InLevelMode::gearButton);
  field("Timer", &InLevelMode::Timer);
  field("TimeS", &InLevelMode::TimeS).range(0, InLevelMode::kMaxClockSeconds).unit("s");
  afterTimer(t);
  field("Repairalert", &InLevelMode::repairAlert);
  afterAlert(t);
}

// Registers "InLevelMode" with the shared handlers; a mode registers as add<Mode, InLevelMode>.
// It carries no fields: the state hash walks a type's bases as well, and would read them twice.
void registerModesTypes(TypeRegistry& types);

}  // namespace tw::game
