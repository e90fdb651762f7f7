// Settings files: arbitrary bytes as settings.json. Whatever is read must save and read back to
// the same settings without a complaint, and must apply to a running game.
#include <cstdlib>

#include "game/frontend/settings_apply.h"
#include "runtime/prefs/user_settings.h"
#include "tests/fuzz/fuzz_app.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const tw::prefs::SettingsLoad read = tw::prefs::parseSettings(std::string(tw::fuzz::text(data, size)), "fuzz.json");
  const tw::prefs::SettingsLoad again = tw::prefs::parseSettings(tw::prefs::settingsToJson(read.settings), "saved.json");
  if (!again.problems.empty() || !(again.settings == read.settings)) std::abort();
  tw::app::GameApp& app = tw::fuzz::freshApp(1000);
  tw::game::applyInputSettings(app.world(), read.settings);
  tw::game::applyAudioSettings(app.world(), read.settings);
  app.runFrame();
  (void)app.world().log().drain();
  return 0;
}
