#pragma once
// The interstitial pacing and rewarded-video flow that both ad managers run. Each manager class
// gets its own class-wide copy of this state (the template is instantiated per class), reached
// without a reference from any screen; the live manager component gives it its world and runs
// its timed routines. `Manager` supplies RewardedAdCompleted, the first rewarded handler, which
// is where the two managers differ.
//
// Pacing: every show request counts, stored at once; an interstitial shows when the count has
// reached InterstitialNextAdShow and one is loaded; then the count restarts (in memory only)
// and the next gap is drawn from [InterstitialMinNextAdShow, InterstitialMaxNextAdShow) with the
// run's seeded generator. A failed load is retried at once, at most twice in a row.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "game/ads/ad_config.h"
#include "game/ads/ad_log.h"
#include "game/state/prefs.h"
#include "kits/ads/ads_sdk.h"
#include "runtime/audio/audio_system.h"
#include "runtime/core/random.h"

namespace tw::game {

using actionRewardedCompleted = std::function<void()>;

// The argument-less event raised after a rewarded video closed. Subscribers are keyed by their
// owner, so unsubscribing removes exactly the one added.
class RewardedCompletedEvent {
 public:
  void subscribe(const void* owner, actionRewardedCompleted handler) { handlers_[owner] = std::move(handler); }
  void unsubscribe(const void* owner) { handlers_.erase(owner); }
  bool hasSubscribers() const { return !handlers_.empty(); }
  void raise() const {
    const auto now = handlers_;
    for (const auto& [owner, h] : now) h();
  }
  void clear() { handlers_.clear(); }

 private:
  std::map<const void*, actionRewardedCompleted> handlers_;
};

template <class Manager>
class AdManager {
 public:
  // ---- class-wide state, initial values as a fresh run has them
  inline static Ref<Manager> instance;
  inline static int InterstitialRequestsTry = 0;
  inline static int RewardedRequestsTry = 0;
  inline static int InterstitialMinNextAdShow = 0;
  inline static int InterstitialMaxNextAdShow = 4;  // exclusive: gaps 0, 1, 2 or 3
  inline static int InterstitialNextAdShow = 1;
  inline static int InterstitialAdCount = 0;
  inline static RewardedCompletedEvent OnRewardedCompleted;
  inline static std::string adInterstitialUnitId;
  inline static std::string adRewardedUnitId;
  inline static std::shared_ptr<ads::InterstitialAd> interstitial;
  inline static std::shared_ptr<ads::RewardedVideo> rewardBasedVideo;
  inline static bool FirstTimeRewardedListeners = true;

  static void resetClassState() {
    instance = nullptr;
    InterstitialRequestsTry = RewardedRequestsTry = 0;
    InterstitialMinNextAdShow = 0;
    InterstitialMaxNextAdShow = 4;
    InterstitialNextAdShow = 1;
    InterstitialAdCount = 0;
    OnRewardedCompleted.clear();
    adInterstitialUnitId.clear();
    adRewardedUnitId.clear();
    interstitial.reset();
    rewardBasedVideo.reset();
    FirstTimeRewardedListeners = true;
    random_.reset();
  }

  // ---- class-wide operations
  static void RequestInterstitial() {
    World* w = liveWorld();
    ads::AdsSdk* sdk = w ? w->system<ads::AdsSdk>() : nullptr;
    if (!sdk) return;
    adLog(*w, "REQUESTING INTERSTITIAL");
    interstitial = sdk->createInterstitial(adInterstitialUnitId);  // the previous one is only dropped
    interstitial->loadAd(ads::AdRequestBuilder().build());
    interstitial->OnAdOpening.add(&AdManager::InterstitialAdOpening);
    interstitial->OnAdClosed.add(&AdManager::InterstitialAdClose);
    interstitial->OnAdFailedToLoad.add(&AdManager::Interstitial_OnAdFailedToLoad);
    interstitial->OnAdLoaded.add(&AdManager::Interstitial_OnAdLoaded);
  }

  static void ShowInterstitial() {
    World* w = liveWorld();
    if (!w) return;
    adLog(*w, "SHOW INTERSTITIAL! \n " + std::to_string(InterstitialAdCount + 1) + "=" +
                  std::to_string(InterstitialNextAdShow));
    ++InterstitialAdCount;
    writePref(*w, keys::kInterstitialAdCount, InterstitialAdCount);
    if (interstitial && interstitial->isLoaded()) {
      if (InterstitialAdCount < InterstitialNextAdShow) return;
      InterstitialAdCount = 0;  // not stored: a run that ends now starts the next with the old count
      InterstitialNextAdShow = random().range(InterstitialMinNextAdShow, InterstitialMaxNextAdShow);
      writePref(*w, keys::kInterstitialNextAdShow, InterstitialNextAdShow);
      interstitial->show();
    } else {
      RequestInterstitial();
    }
  }

  static void RequestRewarded() {
    World* w = liveWorld();
    ads::AdsSdk* sdk = w ? w->system<ads::AdsSdk>() : nullptr;
    if (!sdk) return;
    adLog(*w, "REQUESTING REWARDED");
    if (FirstTimeRewardedListeners) {
      rewardBasedVideo = sdk->rewardedVideo();
      rewardBasedVideo->OnAdFailedToLoad.add(&AdManager::RewardBasedVideo_OnAdFailedToLoad);
      rewardBasedVideo->OnAdOpening.add(&AdManager::RewardedAdOpening);
      rewardBasedVideo->OnAdClosed.add(&AdManager::RewardedAdClose);
      rewardBasedVideo->OnAdRewarded.add(&Manager::RewardedAdCompleted);
      rewardBasedVideo->OnAdLoaded.add(&AdManager::RewardBasedVideo_OnAdLoaded);
      rewardBasedVideo->OnAdRewarded.add(&AdManager::RewardBasedVideo_OnAdRewarded);
      FirstTimeRewardedListeners = false;
    }
    rewardBasedVideo->loadAd(ads::AdRequestBuilder().build(), adRewardedUnitId);
  }

  static void ShowRewarded() {
    World* w = liveWorld();
    if (!w) return;
    adLog(*w, "SHOW REWARDED! \n ");
    InterstitialAdCount = 0;  // in memory only
    if (rewardBasedVideo) rewardBasedVideo->show();
  }

  static bool IsRewardedAdsAvailable() { return rewardBasedVideo && rewardBasedVideo->isLoaded(); }

  // ---- interstitial events
  static void Interstitial_OnAdLoaded(const ads::AdEventArgs& e) {
    InterstitialRequestsTry = 0;
    log("INTERSTITIAL LOADED! \n " + e.text);
  }
  static void Interstitial_OnAdFailedToLoad(const ads::AdFailedArgs& e) {
    log("Failed to load interstitial ad " + e.message);
    if (++InterstitialRequestsTry <= 2) RequestInterstitial();
  }
  static void InterstitialAdOpening(const ads::AdEventArgs&) {
    log("Interstitial opening");
    if (World* w = liveWorld()) {
      if (auto* audio = w->system<AudioSystem>()) audio->setPaused(true);
      w->setTimeScale(0.0);
    }
  }
  static void InterstitialAdClose(const ads::AdEventArgs&) {
    log("Interstitial close");
    if (Manager* m = instance.get()) m->startRoutine("InterstitialDone", InterstitialDone());
  }
  // (Without a live manager no events reach these handlers: the SDK's objects are attached
  // only through a manager's requests, and the manager lives to the end of the run.)

  // ---- rewarded events
  static void RewardBasedVideo_OnAdLoaded(const ads::AdEventArgs& e) {
    RewardedRequestsTry = 0;
    log(" REWARDED LOADED! \n " + e.text);
  }
  static void RewardBasedVideo_OnAdFailedToLoad(const ads::AdFailedArgs& e) {
    log("Failed to load rewarded ad " + e.message);
    if (++RewardedRequestsTry <= 2) RequestRewarded();
  }
  static void RewardedAdOpening(const ads::AdEventArgs&) {
    log("Rewarded Ad Opening");
    if (World* w = liveWorld())
      if (auto* audio = w->system<AudioSystem>()) audio->setPaused(true);
  }
  static void RewardedAdClose(const ads::AdEventArgs&) {
    log("Rewarded Ad Close");
    if (Manager* m = instance.get()) m->startRoutine("RewardedDone", RewardedDone());
  }
  static void RewardBasedVideo_OnAdRewarded(const ads::Reward&) { log("USER HAS BEEN REWARDED! \n "); }

  // ---- timed routines, on the live manager; both wait in real time (the game is frozen)
  static Routine InterstitialDone() {
    co_await waitRealSeconds(1.0);
    if (World* w = liveWorld()) {
      if (auto* audio = w->system<AudioSystem>()) audio->setPaused(false);
      w->setTimeScale(1.0);
    }
    if (interstitial) interstitial->destroy();
    RequestInterstitial();
  }
  static Routine RewardedDone() {
    co_await waitRealSeconds(1.0);
    if (World* w = liveWorld())
      if (auto* audio = w->system<AudioSystem>()) audio->setPaused(false);
    if (OnRewardedCompleted.hasSubscribers()) OnRewardedCompleted.raise();
    RequestRewarded();
  }

 protected:
  static World* liveWorld() {
    Manager* m = instance.get();
    return m ? &m->world() : nullptr;
  }
  static void log(std::string_view message) {
    if (World* w = liveWorld()) adLog(*w, message);
  }
  // Steps 3 and 4 of either manager's start-up: the stored pacing and the unit identifiers.
  static void readPacingAndUnits(World& w) {
    InterstitialAdCount = readPref(w, keys::kInterstitialAdCount.name, InterstitialAdCount);
    InterstitialNextAdShow = readPref(w, keys::kInterstitialNextAdShow.name, InterstitialNextAdShow);
    const AdConfig config = loadAdConfig(w);
    adInterstitialUnitId = config.interstitialUnitId;
    adRewardedUnitId = config.rewardedUnitId;
    random_.emplace(w.config().seed);
  }
  static SeededRandom& random() {
    if (!random_) random_.emplace(1);
    return *random_;
  }

 private:
  inline static std::optional<SeededRandom> random_;
};

}  // namespace tw::game
