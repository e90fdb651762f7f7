/*
 * Forwards each button click to a static TovelAds operation on the panel's world, and listens for
 * finished rewarded videos while the panel is enabled. A finished video makes the panel read the
 * stored coin total again and show it; the reward itself is not passed along.
 */
#include "game/ads/test_buttons.h"

#include "game/ads/tovel_ads.h"
#include "runtime/core/reflection.h"
#include "runtime/ui/ui_text.h"

namespace tw::game {

void TestButtons::onEnable() {
  // The panel is the subscription key, so onDisable removes the handler by the same pointer. The
  // handler goes through a Ref and does nothing once that is null.
  TovelAds::shared(world()).OnRewardedCompleted.subscribe(this, [self = Ref<TestButtons>(this)] {
    if (TestButtons* t = self.get()) t->UserHasBeenRewarded();
  });
}

void TestButtons::onDisable() { TovelAds::shared(world()).OnRewardedCompleted.unsubscribe(this); }

void TestButtons::ClickLoadInterstitial() { TovelAds::RequestInterstitial(world()); }
void TestButtons::ClickInterstitial() { TovelAds::ShowInterstitial(world()); }
void TestButtons::ClickLoadRewarded() { TovelAds::RequestRewarded(world()); }
void TestButtons::ClickRewarded() { TovelAds::ShowRewarded(world()); }

void TestButtons::UserHasBeenRewarded() {
  if (UiText* t = CheckReward.get()) t->setText(std::to_string(readPref(world(), keys::kCoins)));
}

void registerTestButtonsType(TypeRegistry& types) {
  types.add<TestButtons>("TestButtons")
      .field("CheckReward", &TestButtons::CheckReward)
      .handler("ClickLoadInterstitial", &TestButtons::ClickLoadInterstitial)
      .handler("ClickInterstitial", &TestButtons::ClickInterstitial)
      .handler("ClickLoadRewarded", &TestButtons::ClickLoadRewarded)
      .handler("ClickRewarded", &TestButtons::ClickRewarded)
      .handler("UserHasBeenRewarded", &TestButtons::UserHasBeenRewarded);
}

}  // namespace tw::game
