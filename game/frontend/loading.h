#pragma once
// The loading screen: loads the chosen mode's scene in the background behind a 1-to-100
// counter, and lets it take over once the counter is full and the load is done, whichever is
// later. The counter runs on its own clock, a step per 0.01 s of game time.
#include "runtime/core/world.h"

namespace tw {
class UiImage;
class UiText;
}  // namespace tw

namespace tw::game {

class Loading : public Component {
 public:
  Ref<UiImage> LevelSCR;   // progress bar, fill 0..1
  SceneLoad* ASY = nullptr;  // the pending load; owned by the world, gone after the switch
  float COUNTER = 0.0f;    // 0..100
  Ref<UiText> countertxt;  // "N%"

  static constexpr double kStepSeconds = 0.01;

  void onStart() override;
  void onDestroy() override { ASY = nullptr; }

 private:
  void showCounter();
  Routine StartCounter();
};

// "1%" for 1, "100%" for 100: the counter in its shortest decimal form and a percent sign.
std::string percentText(float counter);

// Registers Loading with its fields.
void registerLoadingType(TypeRegistry& types);

}  // namespace tw::game
