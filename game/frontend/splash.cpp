/*
 * Runs the main menu: play, music, controller choice, rating, links and leaving. The music state
 * lives in the preferences, where kSound1 and kSoundImage hold 0 for on and 1 for off; musicOnOff
 * flips it and VolumeONOFF only puts it into effect. The start prepares the stored state first,
 * then applies it, so those steps must keep their order. Rating and more-games presses reach the
 * ad manager by name through callAdManager.
 */
#include "game/frontend/splash.h"

#include "game/frontend/front_end_screen.h"
#include "game/frontend/settings_apply.h"

#include "game/state/bg_sound.h"
#include "game/state/prefs.h"
#include "game/state/vocabulary.h"
#include "runtime/core/reflection.h"
#include "runtime/device/url_opener.h"
#include "runtime/ui/ui_image.h"

namespace tw::game {
namespace {

void show(const Ref<Object>& panel, bool shown) {
  if (Object* p = panel.get()) p->setActive(shown);
}

}  // namespace

void callAdManager(World& world, std::string_view handler) {
  // Reached by type name: the ad manager is a component of its own subsystem, found on the
  // object that carries it, and a run without it simply opens no store page.
  Object* add = world.find(names::kAdd);
  if (!add) return;
  if (Component* manager = componentOfTypeName(*add, "VantorDemoScript")) world.callHandler(*manager, handler);
}

void Splash::onStart() {
  World& w = world();
  show(control, false);
  if (readPref(w, keys::kMenuFirstRun) == 0) {
    // Called for its side effects, above all kAllSound = 1, which lets the check below run. The
    // two sound keys are then overwritten with 0, so a first run ends with the music on whichever
    // way this call switched it.
    musicOnOff();
    // For the test above, any value but 0 marks the first run as done.
    writePref(w, keys::kMenuFirstRun, 50);
    writePref(w, keys::kSound1, 0);
    writePref(w, keys::kSoundImage, 0);
  }
  if (readPref(w, keys::kAllSound) == 1) VolumeONOFF();
  // Shown while the stored count is below 0; RateUSNow raises it by one, so a stored -1 becomes 0
  // and the panel stays away at the next start.
  show(RateAlert, readPref(w, keys::kRate) < 0);
  startFrontEndScreen(w);
  // The player's music and effect volumes, on the sound manager this run keeps.
  if (auto* settings = w.service<prefs::SettingsService>()) applyAudioSettings(w, settings->get());
}

// Element 0 is the picture for music on, 1 for off. With too short a list the old picture stays; a
// negative element is not checked for, and the callers here pass only 0 or 1.
void Splash::showMusicIcon(int element) {
  UiRawImage* icon = MusicOnOff.get();
  if (icon && element < static_cast<int>(MusicT.size())) icon->texture = MusicT[static_cast<std::size_t>(element)];
}

void Splash::Play() {
  playClickSound(world(), 1);
  world().loadScene(scenes::kTankLoading);
}

void Splash::musicOnOff() {
  World& w = world();
  playClickSound(w, 0);
  const int sound1 = readPref(w, keys::kSound1);
  BGSound* sound = findSoundManager(w);
  // A stored value other than 0 means the music is off, so this press turns it on.
  const bool switchOn = sound1 != 0;
  if (sound) {
    if (switchOn) sound->bgPlay();
    else sound->bgStop();
    // The play area's sound is stopped both ways, as it has no place in the menu.
    sound->PlayAreaStop();
  }
  showMusicIcon(switchOn ? 0 : 1);
  // Written even without a sound manager, so the choice still holds at the next start. Both keys
  // must agree: the next press reads kSound1, while VolumeONOFF reads kSoundImage.
  writePref(w, keys::kSound1, switchOn ? 0 : 1);
  writePref(w, keys::kAllSound, 1);
  writePref(w, keys::kSoundImage, switchOn ? 0 : 1);
}

// Writes no preference, so calling it again gives the same result.
void Splash::VolumeONOFF() {
  World& w = world();
  const bool off = readPref(w, keys::kSoundImage) == 1;
  BGSound* sound = findSoundManager(w);
  if (sound) {
    if (off) sound->bgStop();
    else sound->bgPlay();
    sound->PlayAreaStop();
  }
  showMusicIcon(off ? 1 : 0);
}

void Splash::ContolClick() {
  playClickSound(world(), 0);
  show(control, true);
}

void Splash::ContolClickClose() {
  playClickSound(world(), 0);
  show(control, false);
}

// The three controller buttons end here with 0, 1 or 2. The value goes to both keys, which must
// stay equal, and the panel closes.
void Splash::chooseController(int value) {
  playClickSound(world(), 0);
  writePref(world(), keys::kInputControllers, value);
  writePref(world(), keys::kController, value);
  show(control, false);
}

void Splash::wheel() { chooseController(0); }
void Splash::button() { chooseController(1); }
void Splash::acceleration() { chooseController(2); }

void Splash::RateUSNow() {
  World& w = world();
  playClickSound(w, 0);
  writePref(w, keys::kRate, readPref(w, keys::kRate) + 1);
  callAdManager(w, "RateUsLink");
}

// Unlike RateUSNow, leaves the stored count alone, so the panel can still appear at the next
// start.
void Splash::RateUS() {
  playClickSound(world(), 0);
  callAdManager(world(), "RateUsLink");
}

// Only hides the panel; the count stays below 0, so the question returns at the next start.
void Splash::RateLaterClick() {
  playClickSound(world(), 0);
  show(RateAlert, false);
}

void Splash::MoreGame() {
  playClickSound(world(), 0);
  callAdManager(world(), "MoreGamesLink");
}

// Without a link opener in the world the press does nothing.
void Splash::PrivacyPolicyClick() {
  if (auto* opener = world().service<device::UrlOpener>()) opener->openLink(device::kPrivacyLink);
}

// The delayed call names its method by text, so the string must match the name Open_Exit is
// registered under.
void Splash::Exit_Click() { invoke("Open_Exit", kExitConfirmDelay); }
void Splash::Open_Exit() { show(ExitC, true); }
void Splash::No_Exit() { show(ExitC, false); }

void Splash::Exit() {
  playClickSound(world(), 0);
  world().requestQuit();
}

// Names here are the texts by which handlers are asked for, so renaming a method must not change
// its string.
void registerSplashType(TypeRegistry& types) {
  types.add<Splash>("Splash")
      .field("MusicOnOff", &Splash::MusicOnOff)
      .field("MusicT", &Splash::MusicT)
      .field("RateAlert", &Splash::RateAlert)
      .field("control", &Splash::control)
      .field("ExitC", &Splash::ExitC)
      .handler("Play", &Splash::Play)
      .handler("musicOnOff", &Splash::musicOnOff)
      .handler("VolumeONOFF", &Splash::VolumeONOFF)
      .handler("ContolClick", &Splash::ContolClick)
      .handler("ContolClickClose", &Splash::ContolClickClose)
      .handler("wheel", &Splash::wheel)
      .handler("button", &Splash::button)
      .handler("acceleration", &Splash::acceleration)
      .handler("RateUSNow", &Splash::RateUSNow)
      .handler("RateUS", &Splash::RateUS)
      .handler("RateLaterClick", &Splash::RateLaterClick)
      .handler("MoreGame", &Splash::MoreGame)
      .handler("PrivacyPolicyClick", &Splash::PrivacyPolicyClick)
      .handler("Exit_Click", &Splash::Exit_Click)
      .handler("Open_Exit", &Splash::Open_Exit)
      .handler("No_Exit", &Splash::No_Exit)
      .handler("Exit", &Splash::Exit);
}

}  // namespace tw::game
