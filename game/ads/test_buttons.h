#pragma once
// The ad test panel: buttons that drive TovelAds, and the coin count shown after each rewarded
// video that closes while the panel is up.
#include "runtime/core/world.h"

namespace tw {
class UiText;
}

namespace tw::game {

class TestButtons : public Component {
 public:
  Ref<UiText> CheckReward;  // shows "Coins" in decimal

  void onEnable() override;
  void onDisable() override;

  void ClickLoadInterstitial();
  void ClickInterstitial();
  void ClickLoadRewarded();
  void ClickRewarded();
  void UserHasBeenRewarded();
};

// Registers TestButtons with its field and handlers.
void registerTestButtonsType(TypeRegistry& types);

}  // namespace tw::game
