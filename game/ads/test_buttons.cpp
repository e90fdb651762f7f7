#include "game/ads/test_buttons.h"

#include "game/ads/tovel_ads.h"
#include "runtime/ui/ui_text.h"

namespace tw::game {

void TestButtons::onEnable() {
  TovelAds::OnRewardedCompleted.subscribe(this, [self = Ref<TestButtons>(this)] {
    if (TestButtons* t = self.get()) t->UserHasBeenRewarded();
  });
}

void TestButtons::onDisable() { TovelAds::OnRewardedCompleted.unsubscribe(this); }

void TestButtons::ClickLoadInterstitial() { TovelAds::RequestInterstitial(); }
void TestButtons::ClickInterstitial() { TovelAds::ShowInterstitial(); }
void TestButtons::ClickLoadRewarded() { TovelAds::RequestRewarded(); }
void TestButtons::ClickRewarded() { TovelAds::ShowRewarded(); }

void TestButtons::UserHasBeenRewarded() {
  if (UiText* t = CheckReward.get()) t->setText(std::to_string(readPref(world(), keys::kCoins)));
}

}  // namespace tw::game
