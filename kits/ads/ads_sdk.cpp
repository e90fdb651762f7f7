/*
 * Carries ads from request to closing: a load waits in the pending list with its outcome already
 * drawn, onEndOfFrame answers it when due, and opening or closing queues events instead of calling
 * handlers. The ads share one SdkCore, which AdsSdk owns and they reach through weak pointers, so
 * loading and opening do nothing once it is gone. An ad must be loaded before it opens, and
 * opening uses that load up. installAds builds the system, with default settings if its file is
 * unusable.
 */
#include "kits/ads/ads_sdk.h"

#include <algorithm>
#include <filesystem>

#include "kits/ads/ad_overlay.h"
#include "runtime/core/bounded_file.h"

namespace tw::ads {

// ---------------------------------------------------------------- the ad objects

LoadableAd::LoadableAd(std::weak_ptr<SdkCore> core, AdKind kind, std::string unitId)
    : core_(std::move(core)), kind_(kind), unitId_(std::move(unitId)) {}

std::string LoadableAd::describe() const { return std::string(kindName(kind_)) + " " + unitId_; }

void LoadableAd::load(const AdRequest& request) {
  std::shared_ptr<SdkCore> core = core_.lock();
  if (!core || destroyed_ || loading_) return;
  request_ = request;
  core->startLoad(*this);
}

bool LoadableAd::open() {
  std::shared_ptr<SdkCore> core = core_.lock();
  return core && !destroyed_ && loaded_ && core->open(*this);
}

void LoadableAd::destroyAd() {
  if (destroyed_) return;
  destroyed_ = true;
  loaded_ = loading_ = false;
  ++generation_;  // an answer still on its way is dropped
  if (std::shared_ptr<SdkCore> core = core_.lock()) core->dropIfOpen(*this);
}

void RewardedVideo::loadAd(const AdRequest& request, std::string unitId) {
  // While a load is under way the old unit id stays, so the ignored call cannot relabel the answer
  // still to come.
  if (!loading_) unitId_ = std::move(unitId);
  load(request);
}

// ---------------------------------------------------------------- the core

void SdkCore::startLoad(LoadableAd& ad) {
  ad.loading_ = true;
  lastRequests[static_cast<std::size_t>(ad.kind())] = ad.request_;
  // The outcome is drawn now, so outcomes follow the order of the load calls. The shared pointer
  // keeps the ad alive until its answer, and shared_from_this needs the ad to be owned by a
  // shared_ptr.
  pending.push_back({ad.shared_from_this(), ad.generation_, now() + network.config().latencySeconds,
                     network.nextOutcome(ad.kind())});
}

void SdkCore::answer(const PendingLoad& p) {
  std::shared_ptr<LoadableAd> ad = p.ad;
  if (p.generation != ad->generation_) return;  // destroyed meanwhile
  ad->loading_ = false;
  ad->loaded_ = p.outcome.filled;
  if (p.outcome.filled)
    post([ad] { ad->OnAdLoaded.raise({ad->describe()}); });
  else
    post([ad, m = p.outcome.message] { ad->OnAdFailedToLoad.raise({m}); });
}

bool SdkCore::open(LoadableAd& ad) {
  if (openAd) return false;  // one full-screen ad at a time
  ad.loaded_ = false;        // a shown ad is used up
  openAd = ad.shared_from_this();
  openedAt = now();
  ++shows;
  std::shared_ptr<LoadableAd> self = openAd;
  post([self] { self->OnAdOpening.raise({self->describe()}); });
  return true;
}

double SdkCore::countdownLeft() const {
  if (!openAd) return 0.0;
  // With showSeconds 5 and an ad opened at 10.0, this gives 3.0 at 12.0 and stays at 0.0 from 15.0
  // on.
  return std::max(0.0, network.config().showSeconds - (now() - openedAt));
}

bool SdkCore::close(bool watched) {
  if (!openAd) return false;
  std::shared_ptr<LoadableAd> ad = std::move(openAd);
  openAd.reset();
  // The reward is queued ahead of the closed event and the queue runs in order, so handlers learn
  // of it first.
  if (watched && ad->kind() == AdKind::Rewarded) {
    auto video = std::static_pointer_cast<RewardedVideo>(ad);
    const Reward reward{network.config().rewardType, network.config().rewardAmount};
    post([video, reward] { video->OnAdRewarded.raise(reward); });
  }
  post([ad] { ad->OnAdClosed.raise({ad->describe()}); });
  return true;
}

void SdkCore::dropIfOpen(const LoadableAd& ad) {
  // Destroying the ad on screen takes it away; the game asked for that, so no events follow.
  if (openAd.get() == &ad) openAd.reset();
}

// If the newest banner is hidden or not loaded the result is null; an older one is not tried. The
// raw pointer does not keep the banner alive.
BannerView* SdkCore::shownBanner(AdPosition position) const {
  // The newest live banner at that edge is the one on screen.
  for (auto it = banners.rbegin(); it != banners.rend(); ++it)
    if (std::shared_ptr<BannerView> b = it->lock())
      if (!b->destroyed() && b->position() == position) return b->visible() ? b.get() : nullptr;
  return nullptr;
}

// ---------------------------------------------------------------- the system

AdsSdk::AdsSdk(World& world, NetworkConfig config, uint64_t seed)
    : core_(std::make_shared<SdkCore>(world, AdNetwork(seed, std::move(config)))) {
  // The video holds the core weakly; a strong pointer back would form a cycle with
  // core_->rewarded, and neither would be freed.
  core_->rewarded = std::make_shared<RewardedVideo>(core_);
}

AdsSdk::~AdsSdk() {
  // Handlers may hold the game's objects; nothing is raised once the world is going.
  core_->events.clear();
  core_->pending.clear();
}

std::shared_ptr<InterstitialAd> AdsSdk::createInterstitial(std::string adUnitId) {
  return std::make_shared<InterstitialAd>(core_, std::move(adUnitId));
}

std::shared_ptr<BannerView> AdsSdk::createBanner(std::string adUnitId, AdSize size, AdPosition position) {
  auto b = std::make_shared<BannerView>(core_, std::move(adUnitId), size, position);
  // The list does not own its banners, so expired entries are pruned here. Appending keeps
  // creation order, which shownBanner walks backwards.
  std::erase_if(core_->banners, [](const std::weak_ptr<BannerView>& w) { return w.expired(); });
  core_->banners.push_back(b);
  return b;
}

bool AdsSdk::closeByViewer() { return core_->closable() && core_->close(true); }

bool AdsSdk::clickBanner(AdPosition position) {
  BannerView* shown = core_->shownBanner(position);
  if (!shown) return false;
  auto b = std::static_pointer_cast<BannerView>(shown->shared_from_this());
  core_->bannerClicks.push_back(b->describe());
  // One queued call raises all three events, so they arrive together, and the captured shared
  // pointer keeps the banner alive until then.
  core_->post([b] {
    b->OnAdOpening.raise({b->describe()});
    b->OnAdLeavingApplication.raise({b->describe()});
    b->OnAdClosed.raise({b->describe()});
  });
  return true;
}

void AdsSdk::onEndOfFrame(World&) {
  SdkCore& c = *core_;
  // Answers that are due, in the order the loads were made.
  std::vector<SdkCore::PendingLoad> due;
  std::erase_if(c.pending, [&](SdkCore::PendingLoad& p) {
    if (p.due > c.now()) return false;
    due.push_back(std::move(p));
    return true;
  });
  for (SdkCore::PendingLoad& p : due) c.answer(p);
  // Zero or less turns automatic closing off; otherwise the close counts as watched, so a rewarded
  // video pays.
  const double autoClose = c.network.config().autoCloseSeconds;
  if (c.openAd && autoClose > 0.0 && c.now() - c.openedAt >= autoClose) c.close(true);

  updateOverlay();

  // Only what was queued before this point: events raised by these handlers wait a frame. An
  // empty deque still allocates its map, so a quiet frame makes none.
  if (c.events.empty()) return;
  std::deque<std::function<void()>> now;
  // Handlers post into c.events, now empty, so the deque being walked never grows under the loop.
  now.swap(c.events);
  for (auto& e : now) e();
}

void AdsSdk::updateOverlay() {
  SdkCore& c = *core_;
  AdOverlay* o = overlay_.get();
  const bool bannersShown = c.shownBanner(AdPosition::Top) || c.shownBanner(AdPosition::Bottom);
  // The overlay is made the first time there is something to show; once it exists the code goes
  // on, so that it can also hide things.
  if (!o && !c.openAd && !bannersShown) return;
  if (!o) {
    o = &AdOverlay::create(c.world);
    overlay_ = o;
  }
  if (c.openAd) {
    Object* screen = o->screen();
    if (screen && !screen->activeSelf()) o->showScreen(c.openAd->kind(), c.shows);
    o->setCountdown(c.openAd->kind(), c.countdownLeft());
  } else {
    o->hideScreen();
  }
  for (AdPosition p : {AdPosition::Top, AdPosition::Bottom}) {
    const BannerView* b = c.shownBanner(p);
    o->showBanner(p, b != nullptr, b ? "Treadwing - fly over the city" : "");
  }
}

AdsSdk& installAds(World& world) {
  if (AdsSdk* existing = world.system<AdsSdk>()) return *existing;
  NetworkConfig config;
  const std::filesystem::path file = world.config().contentDir / "ads" / "network.json";
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link counts as present and goes on to
  // readBoundedFile instead of being reported as missing.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
    world.log().warning("ads: " + file.string() + " not found; the ad network uses its defaults");
  } else if (const Result<std::string> text = readBoundedFile(file, kContentFile); !text) {
    world.log().error("ads: " + text.failure().detail + "; the ad network uses its defaults");
  } else {
    const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    const std::string error = doc.is_discarded() ? "not valid JSON" : parseNetworkConfig(doc, config);
    if (!error.empty()) {
      // Drops whatever was filled in before the error, so the defaults apply as a whole.
      config = {};
      world.log().error("ads: " + file.string() + ": " + error + "; the ad network uses its defaults");
    }
  }
  auto& sdk = world.addSystem(std::make_unique<AdsSdk>(world, config, world.config().seed));
  world.setService<AdsSdk>(&sdk);
  return sdk;
}

void registerAdsKitTypes(TypeRegistry& types) {
  types.add<AdOverlay>("AdOverlay")
      .handler("CloseClick", &AdOverlay::CloseClick)
      .handler("BannerClick", &AdOverlay::BannerClick);
}

}  // namespace tw::ads
