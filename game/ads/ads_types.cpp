#include "game/ads/ad_test_toggle.h"
#include "game/ads/test_buttons.h"
#include "game/ads/tovel_ads.h"
#include "game/ads/vantor_demo_script.h"
#include "runtime/ui/ui_text.h"

namespace tw::game {

void registerAdsTypes(TypeRegistry& types) {
  types.add<TovelAds>("TovelAds");
  types.add<VantorDemoScript>("VantorDemoScript")
      .field("TryAgain", &VantorDemoScript::TryAgain)
      .handler("Show_I", &VantorDemoScript::Show_I)
      .handler("Show_R", &VantorDemoScript::Show_R)
      .handler("OKClick", &VantorDemoScript::OKClick)
      .handler("RateUsLink", &VantorDemoScript::RateUsLink)
      .handler("MoreGamesLink", &VantorDemoScript::MoreGamesLink)
      .handler("RequestBanner", &VantorDemoScript::RequestBanner)
      .handler("RequestBannerTop", &VantorDemoScript::RequestBannerTop)
      .handler("showB", &VantorDemoScript::showB)
      .handler("HideBannerAds", &VantorDemoScript::HideBannerAds)
      .handler("ShowBannerAdsTop", &VantorDemoScript::ShowBannerAdsTop)
      .handler("HideBannerTop", &VantorDemoScript::HideBannerTop);
  types.add<AdTestToggle>("AdTestToggle").field("panel", &AdTestToggle::panel).handler("Toggle", &AdTestToggle::Toggle);
  types.add<TestButtons>("TestButtons")
      .field("CheckReward", &TestButtons::CheckReward)
      .handler("ClickLoadInterstitial", &TestButtons::ClickLoadInterstitial)
      .handler("ClickInterstitial", &TestButtons::ClickInterstitial)
      .handler("ClickLoadRewarded", &TestButtons::ClickLoadRewarded)
      .handler("ClickRewarded", &TestButtons::ClickRewarded)
      .handler("UserHasBeenRewarded", &TestButtons::UserHasBeenRewarded);
}

}  // namespace tw::game
