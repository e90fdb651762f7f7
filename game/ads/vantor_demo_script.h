#pragma once
// The ad manager the game's screens use, on the persistent object "Add": the interstitial pacing
// and rewarded flow of AdManager, requested at start-up; a rewarded video turned into free-mode
// fuel; the try-again panel when no video is ready; the store links; a top and a bottom banner.
#include <memory>

#include "game/ads/ad_manager.h"

namespace tw::game {

class VantorDemoScript : public Component, public AdManager<VantorDemoScript> {
 public:
  Ref<Object> TryAgain;  // the try-again panel: the first canvas on "Add" or below it
  std::shared_ptr<ads::BannerView> bannerView;     // bottom
  std::shared_ptr<ads::BannerView> bannerViewTop;  // top

  static VantorDemoScript* Instance(World& w) { return shared(w).instance.get(); }

  void onCreate() override;
  void onStart() override;

  void Show_I();
  void Show_R();
  void OKClick();
  void RateUsLink();
  void MoreGamesLink();
  void RequestBanner();
  void RequestBannerTop();
  void showB();
  void HideBannerAds();
  void ShowBannerAdsTop();
  void HideBannerTop();

  // The first rewarded handler: logs the reward, then grants the fuel that "Fuel" asks for.
  static void RewardedAdCompleted(World& w, const ads::Reward& reward);

  // Banner events: log lines only.
  static void HandleAdLoaded(World& w, const ads::AdEventArgs&);
  static void HandleAdFailedToLoad(World& w, const ads::AdFailedArgs& e);
  static void HandleAdOpened(World& w, const ads::AdEventArgs&);
  static void HandleAdClosed(World& w, const ads::AdEventArgs&);
  static void HandleAdLeftApplication(World& w, const ads::AdEventArgs&);

  // The detailed request the banners load with.
  static ads::AdRequest createAdRequest();

 private:
  std::shared_ptr<ads::BannerView> makeBanner(ads::AdPosition position);
  bool duplicate_ = false;
};

// Registers VantorDemoScript with its field and handlers.
void registerVantorDemoScriptType(TypeRegistry& types);

}  // namespace tw::game
