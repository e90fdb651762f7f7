#pragma once
// Texts of a screen beyond its language component's fixed table (the settings panel, the
// steering choices): element i shows key i, filled in the stored language whenever the screen
// starts and whenever the language changes while it is open.
#include <string>
#include <vector>

#include "runtime/core/world.h"
#include "runtime/ui/ui_text.h"

namespace tw::game {

class ScreenTextKeys : public Component {
 public:
  std::vector<Ref<UiText>> elements;
  std::vector<std::string> keys;  // one per element

  void onStart() override;
  void onDestroy() override;
  void ChangeLanguage();

 private:
  void fill();
  uint64_t listener_ = 0;
};

// Registers ScreenTextKeys with its fields and its ChangeLanguage handler.
void registerScreenTextKeysType(TypeRegistry& types);

}  // namespace tw::game
