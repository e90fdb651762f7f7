#include "game/frontend/choose_mode.h"
#include "game/frontend/choose_tank.h"
#include "game/frontend/frontend_types.h"
#include "game/frontend/loading.h"
#include "game/frontend/settings_apply.h"
#include "game/frontend/settings_panel.h"
#include "game/frontend/splash.h"
#include "game/frontend/tanl_loading.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui/ui_text.h"

namespace tw::game {

void registerFrontendTypes(TypeRegistry& types) {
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
  types.add<TanlLoading>("TanlLoading");
  types.add<ChooseTank>("ChooseTank")
      .field("RotateTank", &ChooseTank::RotateTank)
      .field("Tanks", &ChooseTank::Tanks)
      .field("CurrentTank", &ChooseTank::CurrentTank)
      .handler("LeftClick", &ChooseTank::LeftClick)
      .handler("RightClick", &ChooseTank::RightClick)
      .handler("BackClick", &ChooseTank::BackClick)
      .handler("NextClick", &ChooseTank::NextClick);
  types.add<ChooseMode>("ChooseMode")
      .handler("ModeClick", &ChooseMode::ModeClick)
      .handler("BackClick", &ChooseMode::BackClick);
  types.add<Loading>("Loading")
      .field("LevelSCR", &Loading::LevelSCR)
      .field("COUNTER", &Loading::COUNTER)
      .field("countertxt", &Loading::countertxt);
  types.add<SettingsPanel>("SettingsPanel")
      .field("actions", &SettingsPanel::actions)
      .field("hint", &SettingsPanel::hint)
      .handler("Open", &SettingsPanel::Open)
      .handler("Close", &SettingsPanel::Close)
      .handler("Change", &SettingsPanel::Change)
      .handler("Rebind", &SettingsPanel::Rebind);
  types.add<SoundVolumes>("SoundVolumes")
      .field("sources", &SoundVolumes::sources)
      .field("authored", &SoundVolumes::authored);
}

}  // namespace tw::game
