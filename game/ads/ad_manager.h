#pragma once
// The interstitial pacing and rewarded-video flow that both ad managers run. Each manager class
// has its own class-wide copy of this state (one per game), kept in the world so two worlds never
// share it, and reached from any screen through that world; the live manager component runs its
// timed routines. `Manager` supplies RewardedAdCompleted, the first rewarded handler, which
// is where the two managers differ.
//
// Pacing: every show request counts, stored at once; an interstitial shows when the count has
// reached InterstitialNextAdShow and one is loaded; then the count restarts (in memory only)
// and the next gap is drawn from [InterstitialMinNextAdShow, InterstitialMaxNextAdShow) with the
// run's seeded generator. A failed load is retried at once, at most twice in a row.
#include <functional>
#include <map>
#include <memory>
#include <optional>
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

// The class-wide values of one manager class, initial values as a fresh run has them.
template <class Manager>
struct AdManagerState {
  Ref<Manager> instance;
  int InterstitialRequestsTry = 0;
  int RewardedRequestsTry = 0;
  int InterstitialMinNextAdShow = 0;
  int InterstitialMaxNextAdShow = 4;  // exclusive: gaps 0, 1, 2 or 3
  int InterstitialNextAdShow = 1;
  int InterstitialAdCount = 0;
  RewardedCompletedEvent OnRewardedCompleted;
  std::string adInterstitialUnitId;
  std::string adRewardedUnitId;
  std::shared_ptr<ads::InterstitialAd> interstitial;
  std::shared_ptr<ads::RewardedVideo> rewardBasedVideo;
  bool FirstTimeRewardedListeners = true;
  std::optional<SeededRandom> random;
};

template <class Manager>
class AdManager {
 public:
  using State = AdManagerState<Manager>;
  // This manager class's state in world `w`.
  static State& shared(World& w) { return w.classWide<State>(); }

  // ---- class-wide operations
  static void RequestInterstitial(World& w) {
    State& s = shared(w);
    ads::AdsSdk* sdk = s.instance ? w.system<ads::AdsSdk>() : nullptr;
    if (!sdk) return;
    adLog(w, "REQUESTING INTERSTITIAL");
    s.interstitial = sdk->createInterstitial(s.adInterstitialUnitId);  // the previous one is only dropped
    s.interstitial->loadAd(ads::AdRequestBuilder().build());
    s.interstitial->OnAdOpening.add(bound(w, &AdManager::InterstitialAdOpening));
    s.interstitial->OnAdClosed.add(bound(w, &AdManager::InterstitialAdClose));
    s.interstitial->OnAdFailedToLoad.add(bound(w, &AdManager::Interstitial_OnAdFailedToLoad));
    s.interstitial->OnAdLoaded.add(bound(w, &AdManager::Interstitial_OnAdLoaded));
  }

  static void ShowInterstitial(World& w) {
    State& s = shared(w);
    if (!s.instance) return;
    adLog(w, "SHOW INTERSTITIAL! \n " + std::to_string(s.InterstitialAdCount + 1) + "=" +
                 std::to_string(s.InterstitialNextAdShow));
    ++s.InterstitialAdCount;
    writePref(w, keys::kInterstitialAdCount, s.InterstitialAdCount);
    if (s.interstitial && s.interstitial->isLoaded()) {
      if (s.InterstitialAdCount < s.InterstitialNextAdShow) return;
      s.InterstitialAdCount = 0;  // not stored: a run that ends now starts the next with the old count
      s.InterstitialNextAdShow = random(s).range(s.InterstitialMinNextAdShow, s.InterstitialMaxNextAdShow);
      writePref(w, keys::kInterstitialNextAdShow, s.InterstitialNextAdShow);
      s.interstitial->show();
    } else {
      RequestInterstitial(w);
    }
  }

  static void RequestRewarded(World& w) {
    State& s = shared(w);
    ads::AdsSdk* sdk = s.instance ? w.system<ads::AdsSdk>() : nullptr;
    if (!sdk) return;
    adLog(w, "REQUESTING REWARDED");
    if (s.FirstTimeRewardedListeners) {
      s.rewardBasedVideo = sdk->rewardedVideo();
      s.rewardBasedVideo->OnAdFailedToLoad.add(bound(w, &AdManager::RewardBasedVideo_OnAdFailedToLoad));
      s.rewardBasedVideo->OnAdOpening.add(bound(w, &AdManager::RewardedAdOpening));
      s.rewardBasedVideo->OnAdClosed.add(bound(w, &AdManager::RewardedAdClose));
      s.rewardBasedVideo->OnAdRewarded.add(bound(w, &Manager::RewardedAdCompleted));
      s.rewardBasedVideo->OnAdLoaded.add(bound(w, &AdManager::RewardBasedVideo_OnAdLoaded));
      s.rewardBasedVideo->OnAdRewarded.add(bound(w, &AdManager::RewardBasedVideo_OnAdRewarded));
      s.FirstTimeRewardedListeners = false;
    }
    s.rewardBasedVideo->loadAd(ads::AdRequestBuilder().build(), s.adRewardedUnitId);
  }

  static void ShowRewarded(World& w) {
    State& s = shared(w);
    if (!s.instance) return;
    adLog(w, "SHOW REWARDED! \n ");
    s.InterstitialAdCount = 0;  // in memory only
    if (s.rewardBasedVideo) s.rewardBasedVideo->show();
  }

  static bool IsRewardedAdsAvailable(World& w) {
    const State& s = shared(w);
    return s.rewardBasedVideo && s.rewardBasedVideo->isLoaded();
  }

  // ---- interstitial events
  static void Interstitial_OnAdLoaded(World& w, const ads::AdEventArgs& e) {
    shared(w).InterstitialRequestsTry = 0;
    log(w, "INTERSTITIAL LOADED! \n " + e.text);
  }
  static void Interstitial_OnAdFailedToLoad(World& w, const ads::AdFailedArgs& e) {
    log(w, "Failed to load interstitial ad " + e.message);
    if (++shared(w).InterstitialRequestsTry <= 2) RequestInterstitial(w);
  }
  static void InterstitialAdOpening(World& w, const ads::AdEventArgs&) {
    log(w, "Interstitial opening");
    if (!shared(w).instance) return;
    if (auto* audio = w.system<AudioSystem>()) audio->setPaused(true);
    w.setTimeScale(0.0);
  }
  static void InterstitialAdClose(World& w, const ads::AdEventArgs&) {
    log(w, "Interstitial close");
    if (Manager* m = shared(w).instance.get()) m->startRoutine("InterstitialDone", InterstitialDone(w));
  }
  // (Without a live manager no events reach these handlers: the SDK's objects are attached
  // only through a manager's requests, and the manager lives to the end of the run.)

  // ---- rewarded events
  static void RewardBasedVideo_OnAdLoaded(World& w, const ads::AdEventArgs& e) {
    shared(w).RewardedRequestsTry = 0;
    log(w, " REWARDED LOADED! \n " + e.text);
  }
  static void RewardBasedVideo_OnAdFailedToLoad(World& w, const ads::AdFailedArgs& e) {
    log(w, "Failed to load rewarded ad " + e.message);
    if (++shared(w).RewardedRequestsTry <= 2) RequestRewarded(w);
  }
  static void RewardedAdOpening(World& w, const ads::AdEventArgs&) {
    log(w, "Rewarded Ad Opening");
    if (!shared(w).instance) return;
    if (auto* audio = w.system<AudioSystem>()) audio->setPaused(true);
  }
  static void RewardedAdClose(World& w, const ads::AdEventArgs&) {
    log(w, "Rewarded Ad Close");
    if (Manager* m = shared(w).instance.get()) m->startRoutine("RewardedDone", RewardedDone(w));
  }
  static void RewardBasedVideo_OnAdRewarded(World& w, const ads::Reward&) { log(w, "USER HAS BEEN REWARDED! \n "); }

  // ---- timed routines, on the live manager; both wait in real time (the game is frozen)
  static Routine InterstitialDone(World& w) {
    co_await waitRealSeconds(1.0);
    State& s = shared(w);
    if (s.instance) {
      if (auto* audio = w.system<AudioSystem>()) audio->setPaused(false);
      w.setTimeScale(1.0);
    }
    if (s.interstitial) s.interstitial->destroy();
    RequestInterstitial(w);
  }
  static Routine RewardedDone(World& w) {
    co_await waitRealSeconds(1.0);
    State& s = shared(w);
    if (s.instance)
      if (auto* audio = w.system<AudioSystem>()) audio->setPaused(false);
    if (s.OnRewardedCompleted.hasSubscribers()) s.OnRewardedCompleted.raise();
    RequestRewarded(w);
  }

 protected:
  // The world of the live manager, or nullptr while `w` has none.
  static World* liveWorld(World& w) { return shared(w).instance ? &w : nullptr; }
  static void log(World& w, std::string_view message) {
    if (shared(w).instance) adLog(w, message);
  }
  // An SDK handler that reaches this world's state: the SDK's objects belong to one world.
  template <class Args>
  static std::function<void(const Args&)> bound(World& w, void (*handler)(World&, const Args&)) {
    return [&w, handler](const Args& args) { handler(w, args); };
  }
  // Steps 3 and 4 of either manager's start-up: the stored pacing and the unit identifiers.
  static void readPacingAndUnits(World& w) {
    State& s = shared(w);
    s.InterstitialAdCount = readPref(w, keys::kInterstitialAdCount.name, s.InterstitialAdCount);
    s.InterstitialNextAdShow = readPref(w, keys::kInterstitialNextAdShow.name, s.InterstitialNextAdShow);
    const AdConfig config = loadAdConfig(w);
    s.adInterstitialUnitId = config.interstitialUnitId;
    s.adRewardedUnitId = config.rewardedUnitId;
    s.random.emplace(w.config().seed);
  }
  static SeededRandom& random(State& s) {
    if (!s.random) s.random.emplace(1);
    return *s.random;
  }
};

}  // namespace tw::game
