#pragma once
// The ads SDK of a world: makes the advertisement objects, answers their loads through the
// offline network, shows the open advertisement as a full-screen overlay and draws banners.
//
// Everything it tells the game (loaded, failed, opening, closed, rewarded, banner clicks) is
// queued and raised at the end of the frame, after removals and scene changes: between frames,
// on the main thread, never inside another handler. An event raised by a handler waits for the
// next frame, so a retry loop cannot spin within one frame.
//
// The overlay counts down in real time (the game is usually frozen under it); its close button
// works once the countdown is over, whatever the network does. A rewarded video pays only when
// it was watched to the end.
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kits/ads/ads.h"
#include "runtime/core/world.h"

namespace tw::ads {

class AdOverlay;

struct SdkCore {
  SdkCore(World& w, AdNetwork n) : world(w), network(std::move(n)) {}

  World& world;
  AdNetwork network;

  struct PendingLoad {
    std::shared_ptr<LoadableAd> ad;
    uint64_t generation;
    double due;  // real time
    LoadOutcome outcome;
  };
  std::vector<PendingLoad> pending;
  std::deque<std::function<void()>> events;

  std::shared_ptr<LoadableAd> openAd;
  double openedAt = 0.0;  // real time
  uint64_t shows = 0;
  std::shared_ptr<RewardedVideo> rewarded;
  std::vector<std::weak_ptr<BannerView>> banners;
  std::vector<std::string> bannerClicks;  // descriptions of banners pressed (tests, `ads state`)
  // The request of the last load of each kind, as it reached the network (tests, `ads state`).
  std::array<std::optional<AdRequest>, kAdKinds> lastRequests;

  double now() const { return world.time().realTime; }
  void post(std::function<void()> event) { events.push_back(std::move(event)); }
  void startLoad(LoadableAd& ad);
  void answer(const PendingLoad& p);
  bool open(LoadableAd& ad);
  double countdownLeft() const;
  bool closable() const { return openAd && countdownLeft() <= 0.0; }
  // Closes the open ad; a rewarded video pays when `watched`. False when nothing is open.
  bool close(bool watched);
  void dropIfOpen(const LoadableAd& ad);
  BannerView* shownBanner(AdPosition position) const;
};

class AdsSdk : public WorldSystem {
 public:
  AdsSdk(World& world, NetworkConfig config, uint64_t seed);
  ~AdsSdk() override;

  std::shared_ptr<InterstitialAd> createInterstitial(std::string adUnitId);
  std::shared_ptr<RewardedVideo> rewardedVideo() const { return core_->rewarded; }
  std::shared_ptr<BannerView> createBanner(std::string adUnitId, AdSize size, AdPosition position);

  AdNetwork& network() { return core_->network; }
  const AdNetwork& network() const { return core_->network; }

  // The open advertisement, if any: its kind, the countdown left and whether it may be closed.
  const LoadableAd* openAd() const { return core_->openAd.get(); }
  double countdownLeft() const { return core_->countdownLeft(); }
  bool closable() const { return core_->closable(); }
  // The network (or a test) ends the open ad: watched to the end, or cut short.
  bool closeOpenAd(bool watched) { return core_->close(watched); }
  // The viewer's close button: only once the countdown is over.
  bool closeByViewer();
  // A press on a shown banner: opening, leaving the application, closed.
  bool clickBanner(AdPosition position);

  uint64_t shows() const { return core_->shows; }
  std::size_t pendingLoads() const { return core_->pending.size(); }
  std::size_t pendingEvents() const { return core_->events.size(); }
  const std::vector<std::string>& bannerClicks() const { return core_->bannerClicks; }
  const BannerView* shownBanner(AdPosition position) const { return core_->shownBanner(position); }
  // What the last load of `kind` asked for; empty before the first one.
  const std::optional<AdRequest>& lastRequest(AdKind kind) const {
    return core_->lastRequests[static_cast<std::size_t>(kind)];
  }

  void onEndOfFrame(World& world) override;

 private:
  void updateOverlay();

  std::shared_ptr<SdkCore> core_;
  Ref<AdOverlay> overlay_;
};

// The world's SDK: created on first call with content/ads/network.json (defaults, with a log
// line, if the file is missing or bad), registered as system and service.
AdsSdk& installAds(World& world);

void registerAdsKitTypes(TypeRegistry& types);

}  // namespace tw::ads
