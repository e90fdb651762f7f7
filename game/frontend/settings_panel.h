#pragma once
// The menu's settings panel: display mode, resolution, frame cap, vsync, music and effect
// volume, language, stick pitch, checkpoint symbols, and the keys, remapped by pressing one.
// Every change is saved to the settings file and put into effect at once.
#include <string>
#include <vector>

#include "runtime/core/world.h"
#include "runtime/prefs/user_settings.h"

namespace tw {
class UiText;
}

namespace tw::game {

class SettingsPanel : public Component {
 public:
  std::vector<std::string> actions;  // the remappable actions, in the order of the key buttons
  Ref<UiText> hint;                  // "Press a key for ..." while a key is being remapped

  // The rows, in the order of the panel; Change(±(row + 1)) steps row `row` back or on.
  enum Row { DisplayMode, Resolution, FrameCap, VSync, Music, Effects, Language, InvertPitch, Symbols, kRows };

  void onStart() override;
  void Open();
  void Close();
  void Change(int signedRow);
  void Rebind(int action);

  // Texts shown for each row's value and each key button (tests read them).
  void refresh();

 private:
  prefs::SettingsService* service() const;
  void store(const prefs::UserSettings& s);
  void stepLanguage(int by);
  // Leaves out the rows no window follows here and closes the gaps, the rest kept centred.
  void showOnlyRowsThatApply();

  bool rowsLaidOut_ = false;
};

// The panel's value text of a volume: "70%".
std::string volumeText(float v);

// Registers SettingsPanel with its fields and handlers.
void registerSettingsPanelType(TypeRegistry& types);

}  // namespace tw::game
