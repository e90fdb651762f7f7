#pragma once
// The main menu: applies the stored music setting whenever the menu opens and serves its
// buttons (play, music, controller choice, rate prompt, store links, privacy page, exit).
// It keeps nothing between visits; everything it remembers is in the preferences store.
#include <vector>

#include "runtime/core/world.h"
#include "runtime/ui/texture_name.h"

namespace tw {
class UiRawImage;
}

namespace tw::game {

class Splash : public Component {
 public:
  Ref<UiRawImage> MusicOnOff;        // the music button's icon
  std::vector<TextureName> MusicT;   // 0: music on, 1: music off
  Ref<Object> RateAlert;             // the rate prompt
  Ref<Object> control;               // the controller-choice panel
  Ref<Object> ExitC;                 // the exit confirmation

  static constexpr double kExitConfirmDelay = 3.0;  // seconds of game time after the press

  void onStart() override;

  void Play();
  void musicOnOff();
  void VolumeONOFF();
  void ContolClick();
  void ContolClickClose();
  void wheel();
  void button();
  void acceleration();
  void RateUSNow();
  void RateUS();
  void RateLaterClick();
  void MoreGame();
  void PrivacyPolicyClick();
  void Exit_Click();
  void Open_Exit();
  void No_Exit();
  void Exit();

 private:
  void showMusicIcon(int element);
  void chooseController(int value);
};

// Calls a handler of the ad manager on the persistent object "Add", when it is there; the
// menu and the mode scenes open the store pages through it.
void callAdManager(World& world, std::string_view handler);

// Registers Splash with its fields and handlers.
void registerSplashType(TypeRegistry& types);

}  // namespace tw::game
