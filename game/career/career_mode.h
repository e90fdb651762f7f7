#pragma once
// The career scene's controller: it opens either the level select screen or the level stored in
// "ParkingPlace", sets the level up from the level table, freezes the world on the target panel
// until the player confirms, runs the level timers, and answers the buttons of the level select
// screen; the in-level buttons are InLevelMode's.
#include <string>
#include <vector>

#include "game/modes/in_level_mode.h"
#include "runtime/core/world.h"
#include "runtime/ui/texture_name.h"

namespace tw {
class UiRawImage;
class UiText;
}  // namespace tw

namespace tw::game {

class CareerMode : public InLevelMode {
 public:
  CareerMode();

  // The career's own fields; all references are set in the scene. Of the shared HUD, Timer's
  // parent object is the timer panel and TimeS the level timer in whole seconds.
  Ref<Object> ChooseLevelCanvas;  // level select screen
  Ref<Object> TimesUpCanvas;      // times-up panel
  Ref<Object> PlayAreaCanvas;  // the HUD
  Ref<Object> TargetCanvas;    // target panel
  Ref<UiText> CheckPointText;
  Ref<UiText> TargetSentenceText;
  Ref<UiText> LevelNumberText;
  int LevelNo = 0;                       // the level played, 1..kLevelCount; 0 before one is chosen
  std::vector<Ref<UiRawImage>> StarImg;  // one per level on the select screen
  std::vector<TextureName> StarSetImg;   // by rating 0..3
  std::vector<Ref<UiRawImage>> LockImg;  // one per level on the select screen
  Ref<Object> LevelCheckPoints;          // root of the checkpoint groups
  std::vector<Ref<Object>> LevelCP;      // the groups in level order
  int CurrentCheckPoint = 0;  // checkpoints counted in this run (0..kMaxCheckpoints)
  int TargetCP = 0;           // checkpoints the level asks for (0..kMaxCheckpoints)

  void onStart() override;
  void onFrame() override;  // the timer display

  void CheckPoints();
  void Levels();
  void FindCheckPoints();
  void ChangeTargetText();
  void TargetOKClick();
  void setLockTexture();
  void setStars();

  // Level select screen (level_select.cpp).
  void LevelNumber(int CareerLevelNo);
  void ChooseLevelClick();
  void ChooseLevelBack();
  void RetryClick();

  static constexpr int kLevelCount = 30;
  static constexpr int kMaxCheckpoints = 10'000;  // far above any level's, so no count is refused
  static constexpr float kAbsBrakeTorque = 8000.0f, kPlainBrakeTorque = 4000.0f;  // N m
  static constexpr float kTractionTopSpeed = 85.0f, kPlainTopSpeed = 60.0f;       // km/h

  Object* timerPanel() const;

 protected:
  // In a career level ABS and traction act through the brake torque and the top speed; the
  // drive-train and drive-mode buttons change only their icons and keys.
  void absChosen(bool on) override;
  void tractionChosen(bool on) override;
  void driveTypeChosen(vehicle::DriveType) override {}

 private:
  Routine gotimer1();
  Routine gotimer2();
  void timesUp();
  void takeListener();
};

void registerCareerTypes(TypeRegistry& types);

}  // namespace tw::game
