#pragma once
// The career scene's controller: it opens either the level select screen or the level stored in
// "ParkingPlace", sets the level up from the level table, freezes the world on the target panel
// until the player confirms, runs the level timers, and answers the in-level buttons (pause,
// leaving, repair, panels, driving aids, weapons) and those of the level select screen.
#include <string>
#include <vector>

#include "runtime/core/world.h"
#include "runtime/ui/texture_name.h"

namespace tw {
class Animation;
class Button;
class UiRawImage;
class UiText;
}  // namespace tw

namespace tw::game {

class CareerMode : public Component {
 public:
  // Fields in declaration order; all references are set in the scene.
  Ref<Object> Setting;            // settings panel
  Ref<Object> Gearing;            // gear panel
  Ref<Object> pause;              // pause panel
  Ref<Object> ChooseLevelCanvas;  // level select screen
  Ref<Object> TimesUpCanvas;      // times-up panel
  Ref<UiRawImage> AbsON, TcON, Rear, Auto;  // driving-aid button icons
  TextureName abs1, abs2, tc1, tc2, rear1, FXF, Front, auto1, none, offroad;
  bool set = true;   // settings panel closed
  bool gear = true;  // gear panel closed
  Ref<Animation> settin12, gearing12;
  Ref<Button> pause123, gas123, brack123, setting123, gearing123;
  Ref<UiText> Timer;  // its parent object is the timer panel
  int TimeS = 0;      // timer value, whole seconds
  Ref<Object> PlayAreaCanvas;  // the HUD
  Ref<Object> TargetCanvas;    // target panel
  Ref<Object> Repairalert;     // repair alert
  Ref<UiText> CheckPointText;
  Ref<UiText> TargetSentenceText;
  Ref<UiText> LevelNumberText;
  int LevelNo = 0;
  std::vector<Ref<UiRawImage>> StarImg;  // one per level on the select screen
  std::vector<TextureName> StarSetImg;   // by rating 0..3
  std::vector<Ref<UiRawImage>> LockImg;  // one per level on the select screen
  Ref<Object> LevelCheckPoints;          // root of the checkpoint groups
  std::vector<Ref<Object>> LevelCP;      // the groups in level order
  int CurrentCheckPoint = 0;
  int TargetCP = 0;

  void onStart() override;
  void onFrame() override;  // the timer display

  void CheckPoints();
  void Levels();
  void FindCheckPoints();
  void ChangeTargetText();
  void TargetOKClick();
  void VolumeONOFF();
  void ClickSound(int ran);
  void setLockTexture();
  void setStars();

  // In-level buttons (career_controls.cpp); the steps free roam shares are in in_level_controls.
  void PauseClick();
  void ResumeClick();
  void RestartClick();
  void CancleClick();
  void HomeClick();
  void Late();  // HomeClick's scene change, 0.5 s of game time later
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

  // Level select screen (level_select.cpp).
  void LevelNumber(int CareerLevelNo);
  void ChooseLevelClick();
  void ChooseLevelBack();
  void RetryClick();

  static constexpr int kLevelCount = 30;
  static constexpr double kHomeDelay = 0.5;  // s of game time between HomeClick and its load
  static constexpr float kAbsBrakeTorque = 8000.0f, kPlainBrakeTorque = 4000.0f;  // N m
  static constexpr float kTractionTopSpeed = 85.0f, kPlainTopSpeed = 60.0f;       // km/h

  Object* timerPanel() const;

 private:
  Routine gotimer1();
  Routine gotimer2();
  void timesUp();
  void takeListener();
};

// "01:20" for 80 s: minutes and seconds, each with at least two digits.
std::string formatClock(int seconds);
// At least two digits: "07".
std::string twoDigits(int n);

void registerCareerTypes(TypeRegistry& types);

}  // namespace tw::game
