#pragma once
// The ads SDK's advertisement objects: interstitials, the one shared rewarded video and banners.
// Each loads through the offline network (ad_network.h) and tells its handlers what happened
// through its events; the events are raised between frames by the SDK (ads_sdk.h), never inside
// the call that caused them. An object outlives its SDK safely: once the SDK is gone every
// operation does nothing.
#include <memory>
#include <string>

#include "kits/ads/ad_event.h"
#include "kits/ads/ad_network.h"
#include "kits/ads/ad_request.h"

namespace tw::ads {

struct SdkCore;

class LoadableAd : public std::enable_shared_from_this<LoadableAd> {
 public:
  virtual ~LoadableAd() = default;
  LoadableAd(const LoadableAd&) = delete;
  LoadableAd& operator=(const LoadableAd&) = delete;

  AdKind kind() const { return kind_; }
  const std::string& adUnitId() const { return unitId_; }
  bool isLoaded() const { return loaded_ && !destroyed_; }
  bool isLoading() const { return loading_; }
  bool destroyed() const { return destroyed_; }
  const AdRequest& lastRequest() const { return request_; }
  // "interstitial ca-test/123": the text form of this ad's events.
  std::string describe() const;

  AdEvent<AdEventArgs> OnAdLoaded;
  AdEvent<AdFailedArgs> OnAdFailedToLoad;
  AdEvent<AdEventArgs> OnAdOpening;
  AdEvent<AdEventArgs> OnAdClosed;

 protected:
  LoadableAd(std::weak_ptr<SdkCore> core, AdKind kind, std::string unitId);
  // Asks the network; a load while one is under way is ignored (its answer stands).
  void load(const AdRequest& request);
  // Opens the full-screen overlay when loaded and nothing else is open; false otherwise.
  bool open();
  void destroyAd();

  std::weak_ptr<SdkCore> core_;
  AdKind kind_;
  std::string unitId_;
  AdRequest request_;
  bool loaded_ = false;
  bool loading_ = false;
  bool destroyed_ = false;
  uint64_t generation_ = 0;  // a destroy makes an answer still on its way stale

  friend struct SdkCore;
};

class InterstitialAd : public LoadableAd {
 public:
  InterstitialAd(std::weak_ptr<SdkCore> core, std::string unitId)
      : LoadableAd(std::move(core), AdKind::Interstitial, std::move(unitId)) {}
  void loadAd(const AdRequest& request) { load(request); }
  void show() { (void)open(); }
  void destroy() { destroyAd(); }
};

// The SDK has exactly one; AdsSdk::rewardedVideo() hands it out.
class RewardedVideo : public LoadableAd {
 public:
  explicit RewardedVideo(std::weak_ptr<SdkCore> core) : LoadableAd(std::move(core), AdKind::Rewarded, {}) {}
  void loadAd(const AdRequest& request, std::string unitId);
  void show() { (void)open(); }

  // Raised before closed, and only when the video was watched to the end.
  AdEvent<Reward> OnAdRewarded;
};

enum class AdSize { SmartBanner };  // as wide as the screen
enum class AdPosition { Top, Bottom };

// A strip at the top or bottom edge, drawn below the HUD so it never covers a button. It shows
// once loaded unless hidden; a press on it opens the advertiser's page.
class BannerView : public LoadableAd {
 public:
  BannerView(std::weak_ptr<SdkCore> core, std::string unitId, AdSize size, AdPosition position)
      : LoadableAd(std::move(core), AdKind::Banner, std::move(unitId)), size_(size), position_(position) {}
  void loadAd(const AdRequest& request) { load(request); }
  void show() { hidden_ = false; }
  void hide() { hidden_ = true; }
  void destroy() { destroyAd(); }
  bool visible() const { return isLoaded() && !hidden_; }
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }

  AdEvent<AdEventArgs> OnAdLeavingApplication;

 private:
  AdSize size_;
  AdPosition position_;
  bool hidden_ = false;
};

}  // namespace tw::ads
