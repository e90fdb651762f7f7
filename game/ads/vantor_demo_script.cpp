/*
 * Runs the game's ads from one persistent object: the first copy created claims the shared
 * instance, and its start reads the settings and requests an interstitial and a rewarded video.
 * The "Fuel" preference links asking for a rewarded video to its payout: it holds the purpose
 * while the video plays, and RewardedAdCompleted reads it, refuels the free-mode run and clears
 * it. Banners are separate, created on request and kept in one slot for the bottom and one for the
 * top.
 */
#include "game/ads/vantor_demo_script.h"

#include "game/ads/store_links.h"
#include "game/freemode/playarea.h"
#include "runtime/core/reflection.h"
#include "runtime/ui/button.h"
#include "runtime/ui/canvas.h"

namespace tw::game {

void VantorDemoScript::onCreate() {
  World& w = world();
  // This is a reference into the state shared by the class, so assigning to it below changes the
  // instance that Instance() returns.
  Ref<VantorDemoScript>& instance = shared(w).instance;
  if (instance && instance.get() != this) {
    // A later copy of "Add": the first one serves the whole run.
    duplicate_ = true;
    // The flag is set as well because onStart checks it: a copy whose start still runs must not
    // take over the instance or request ads.
    w.destroy(object());
    return;
  }
  instance = this;
  if (!object().parent()) w.keepAcrossLoads(object());
}

void VantorDemoScript::onStart() {
  if (duplicate_) return;
  World& w = world();
  // A canvas found here replaces the TryAgain set in the scene; without one, the field keeps its
  // value. The panel starts hidden until Show_R needs it.
  if (auto* panel = object().getComponentInChildren<Canvas>(true)) {
    TryAgain = &panel->object();
    panel->object().setActive(false);
  }
  shared(w).instance = this;
  if (!object().parent()) w.keepAcrossLoads(object());
  // The settings are read before the first two requests are made.
  readPacingAndUnits(w);
  RequestInterstitial(w);
  RequestRewarded(w);
}

void VantorDemoScript::Show_I() {
  ShowInterstitial(world());
  // Asks for the next interstitial straight after the show call, whether or not an ad appeared.
  RequestInterstitial(world());
}

void VantorDemoScript::Show_R() {
  // With a video ready, "Fuel" is left alone, because RewardedAdCompleted still has to read the
  // purpose from it.
  if (IsRewardedAdsAvailable(world())) {
    ShowRewarded(world());
    return;
  }
  RequestRewarded(world());
  if (Object* panel = TryAgain.get()) panel->setActive(true);
  // The player got no video, so the purpose is dropped. Otherwise a 2 left here would make a
  // later, unrelated reward call DFuel.
  writePref(world(), keys::kFuel, 0);
}

void VantorDemoScript::OKClick() {
  if (Object* panel = TryAgain.get()) panel->setActive(false);
  // Outside free mode there is no playarea, and closing the panel is all that happens.
  if (auto* run = world().findComponent<playarea>()) {
    if (Button* b = run->refuelButton.get()) b->interactable = true;
    if (Button* b = run->doubleFuelButton.get()) b->interactable = true;
  }
}

void VantorDemoScript::RateUsLink() { openStorePage(world(), StorePage::RateUs); }
void VantorDemoScript::MoreGamesLink() { openStorePage(world(), StorePage::MoreGames); }

void VantorDemoScript::RewardedAdCompleted(World& world, const ads::Reward& reward) {
  World* w = liveWorld(world);
  if (!w) return;
  // The amount is only logged; the fuel granted depends on the purpose alone.
  adLog(*w, "User rewarded with: " + amountText(reward.amount) + " " + reward.type);
  const int purpose = readPref(*w, keys::kFuel);
  if (purpose != 1 && purpose != 2) return;  // no fuel asked for: "Fuel" stays as it is
  // The reward goes to the free roam of the current scene; after leaving free mode there is
  // none, and the purpose is cleared all the same.
  if (auto* run = w->findComponent<playarea>()) {
    // Purpose 2 calls DFuel and purpose 1 calls RFuel; other values have already returned.
    if (purpose == 2)
      run->DFuel();
    else
      run->RFuel();
  }
  // Clearing the purpose makes one request pay once: a second reward finds 0 and returns above.
  writePref(*w, keys::kFuel, 0);
}

// ---------------------------------------------------------------- banners

ads::AdRequest VantorDemoScript::createAdRequest() {
  return ads::AdRequestBuilder()
      .addTestDevice(ads::kTestDeviceSimulator)
      .addTestDevice("0123456789ABCDEF0123456789ABCDEF")
      .addKeyword("game")
      .setGender(ads::Gender::Male)
      .setBirthday({1985, 1, 1})
      .tagForChildDirectedTreatment(false)
      .addExtra("color_bg", "9B30FF")
      .build();
}

std::shared_ptr<ads::BannerView> VantorDemoScript::makeBanner(ads::AdPosition position) {
  auto* sdk = world().system<ads::AdsSdk>();
  // Without an ads system the caller stores null, which the show, hide and replace methods all
  // check for.
  if (!sdk) return nullptr;
  std::shared_ptr<ads::BannerView> b =
      sdk->createBanner(loadAdConfig(world()).bannerUnitId, ads::AdSize::SmartBanner, position);
  // The handlers are attached before loadAd, so an event raised during loading already finds them.
  b->OnAdLoaded.add(bound(world(), &VantorDemoScript::HandleAdLoaded));
  b->OnAdFailedToLoad.add(bound(world(), &VantorDemoScript::HandleAdFailedToLoad));
  b->OnAdOpening.add(bound(world(), &VantorDemoScript::HandleAdOpened));
  b->OnAdClosed.add(bound(world(), &VantorDemoScript::HandleAdClosed));
  b->OnAdLeavingApplication.add(bound(world(), &VantorDemoScript::HandleAdLeftApplication));
  b->loadAd(createAdRequest());
  return b;
}

void VantorDemoScript::RequestBanner() {
  if (bannerView) bannerView->destroy();  // replaced: the old strip must not stay on screen
  bannerView = makeBanner(ads::AdPosition::Bottom);
}

void VantorDemoScript::RequestBannerTop() {
  // The top slot is replaced in the same way as the bottom one, and neither affects the other.
  if (bannerViewTop) bannerViewTop->destroy();
  bannerViewTop = makeBanner(ads::AdPosition::Top);
}

// Showing or hiding a banner does nothing until the matching request has created it.
void VantorDemoScript::showB() {
  if (bannerView) bannerView->show();
}
void VantorDemoScript::HideBannerAds() {
  if (bannerView) bannerView->hide();
}
void VantorDemoScript::ShowBannerAdsTop() {
  if (bannerViewTop) bannerViewTop->show();
}
void VantorDemoScript::HideBannerTop() {
  if (bannerViewTop) bannerViewTop->hide();
}

void VantorDemoScript::HandleAdLoaded(World& w, const ads::AdEventArgs&) { log(w, "HandleAdLoaded event received."); }
void VantorDemoScript::HandleAdFailedToLoad(World& w, const ads::AdFailedArgs& e) {
  log(w, "HandleFailedToReceiveAd event received with message: " + e.message);
}
void VantorDemoScript::HandleAdOpened(World& w, const ads::AdEventArgs&) { log(w, "HandleAdOpened event received"); }
void VantorDemoScript::HandleAdClosed(World& w, const ads::AdEventArgs&) { log(w, "HandleAdClosed event received"); }
void VantorDemoScript::HandleAdLeftApplication(World& w, const ads::AdEventArgs&) {
  log(w, "HandleAdLeftApplication event received");
}

void registerVantorDemoScriptType(TypeRegistry& types) {
  // The two banner views are created at run time and are not registered as fields.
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
}

}  // namespace tw::game
