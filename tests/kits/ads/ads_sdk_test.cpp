// The ads SDK on its offline network: when answers arrive, in what order events are raised, what
// the overlay allows, and that nothing is raised inside the call that caused it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kits/ads/ad_overlay.h"
#include "kits/ads/ads_sdk.h"
#include "kits/localization/localization.h"
#include "runtime/ui/button.h"
#include "runtime/ui/register_ui_types.h"
#include "runtime/ui/ui_menu.h"
#include "runtime/ui/ui_text.h"

namespace tw::ads {
namespace {

// Each test that needs a world builds an SdkWorld, asks its AdsSdk for an interstitial, a rewarded
// video or a banner, and steps frames so that answers and events can arrive. Calls such as loadAd
// and show only start something; the handlers run in a later frame, so a test has to step at least
// one before it reads the events. Recorders turn events into strings, which lets a test compare
// the whole order at once. The fill-rate, request builder and settings parser tests work without a
// world.
constexpr double kFrame = 1.0 / 60.0;

struct SdkWorld {
  explicit SdkWorld(NetworkConfig config = {}) {
    registerUiTypes(world.types());
    registerAdsKitTypes(world.types());
    // The world owns the SDK through the unique_ptr, so `sdk` is a plain pointer that is good only
    // as long as `world` lives.
    sdk = &world.addSystem(std::make_unique<AdsSdk>(world, config, 7));
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.runFrame(kFrame);
  }
  // The added half rounds to the nearest frame: 0.4 s should be 24 frames, and a quotient of
  // 23.999... would otherwise be cut to 23.
  void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }

  // Attaches recorders to every event of an ad; lines like "loaded", "failed:No fill".
  void record(LoadableAd& ad) {
    // The handlers hold `this`, so an SdkWorld must stay where it is once it has recorded an ad.
    // Several ads recorded in one world share a single list, in the order their events were
    // raised.
    ad.OnAdLoaded.add([this](const AdEventArgs&) { events.push_back("loaded"); });
    ad.OnAdFailedToLoad.add([this](const AdFailedArgs& e) { events.push_back("failed:" + e.message); });
    ad.OnAdOpening.add([this](const AdEventArgs&) { events.push_back("opening"); });
    ad.OnAdClosed.add([this](const AdEventArgs&) { events.push_back("closed"); });
  }

  World world;
  AdsSdk* sdk = nullptr;
  std::vector<std::string> events;
};

// Sets only the two times a test cares about; the other fields keep NetworkConfig's defaults.
// `showSeconds` is the countdown before the viewer may close a shown ad.
NetworkConfig config(double latency, double showSeconds = 5.0) {
  NetworkConfig c;
  c.latencySeconds = latency;
  c.showSeconds = showSeconds;
  return c;
}

TEST(AdsSdk, ALoadIsAnsweredAfterItsLatencyAndNeverInsideTheCall) {
  SdkWorld s(config(0.5));
  auto ad = s.sdk->createInterstitial("unit");
  s.record(*ad);
  ad->loadAd(AdRequestBuilder().build());
  EXPECT_TRUE(s.events.empty());  // not inside loadAd
  EXPECT_TRUE(ad->isLoading());

  // 24 frames leave the answer outstanding at 0.4 s; the 12 below bring the total to 0.6 s, past
  // the 0.5 s latency.
  s.seconds(0.4);
  EXPECT_FALSE(ad->isLoaded());
  s.seconds(0.2);
  EXPECT_TRUE(ad->isLoaded());
  EXPECT_EQ(s.events, std::vector<std::string>{"loaded"});
}

TEST(AdsSdk, QueuedAnswersComeFirstThenTheFillRateDecides) {
  SdkWorld s(config(0.0));
  // With a rate of zero any load that the queue does not answer must fail, so the fourth load
  // shows that the queue has run out.
  s.sdk->network().config().fillRate = 0.0;
  s.sdk->network().queue(AdKind::Interstitial, {true, ""});
  s.sdk->network().queue(AdKind::Interstitial, {false, "Timeout"});
  // A queued failure without a message is reported as "Network error", while a failure decided by
  // the fill rate says "No fill".
  s.sdk->network().queue(AdKind::Interstitial, {false, ""});
  for (int i = 0; i < 4; ++i) {
    auto ad = s.sdk->createInterstitial("unit");
    s.record(*ad);
    ad->loadAd({});
    // Zero latency still needs this frame before the answer arrives. Running it inside the loop
    // answers each load before the next one is made, which fixes the order of the four events.
    s.frames(1);
  }
  EXPECT_EQ(s.events, (std::vector<std::string>{"loaded", "failed:Timeout", "failed:Network error", "failed:No fill"}));
}

TEST(AdsSdk, TheFillRateIsAPureFunctionOfTheSeed) {
  auto fills = [](uint64_t seed) {
    NetworkConfig c;
    c.fillRate = 0.5;
    AdNetwork n(seed, c);
    std::string out;
    for (int i = 0; i < 64; ++i) out += n.nextOutcome(AdKind::Rewarded).filled ? '1' : '0';
    return out;
  };
  EXPECT_EQ(fills(3), fills(3));
  EXPECT_NE(fills(3), fills(4));
  const std::string f = fills(3);
  const auto ones = std::count(f.begin(), f.end(), '1');
  // A rate of 0.5 over 64 draws should fill about 32. The limits are wide, and with a fixed seed
  // the count is the same in each run.
  EXPECT_GT(ones, 16);
  EXPECT_LT(ones, 48);
}

TEST(AdsSdk, AnEventRaisedByAHandlerWaitsForTheNextFrame) {
  // A retry made inside a failed handler must not be answered in the same frame, or a network
  // that always fails would spin forever inside one frame.
  SdkWorld s(config(0.0));
  s.sdk->network().config().fillRate = 0.0;
  auto ad = s.sdk->createInterstitial("unit");
  int failures = 0;
  // The handler takes `ad` by reference. A copied shared_ptr stored in the ad's own event would
  // keep the ad alive for good.
  ad->OnAdFailedToLoad.add([&](const AdFailedArgs&) {
    ++failures;
    ad->loadAd({});
  });
  ad->loadAd({});
  s.frames(3);
  // One failure per frame: the retry made in the first frame is answered in the second, and that
  // one's retry in the third.
  EXPECT_EQ(failures, 3);
}

TEST(AdsSdk, ALoadWhileOneIsUnderWayKeepsTheFirstAnswer) {
  SdkWorld s(config(0.5));
  s.sdk->network().queue(AdKind::Rewarded, {false, "first"});
  auto video = s.sdk->rewardedVideo();
  s.record(*video);
  video->loadAd({}, "a");
  s.seconds(0.2);
  video->loadAd({}, "b");
  // Brings the time to 1.2 s. A second request started at 0.2 s would have been answered by 0.7 s,
  // so a single event and a count of one prove that the "b" load was dropped, its unit id
  // included.
  s.seconds(1.0);
  EXPECT_EQ(s.events, std::vector<std::string>{"failed:first"});
  EXPECT_EQ(video->adUnitId(), "a");
  EXPECT_EQ(s.sdk->network().loadsAnswered(), 1u);
}

TEST(AdsSdk, AShownAdOpensTheOverlayAndItsCloseButtonWorksOnlyAfterTheCountdown) {
  SdkWorld s(config(0.0, 2.0));
  auto ad = s.sdk->createInterstitial("unit");
  s.record(*ad);
  ad->show();  // not loaded: nothing
  s.frames(1);
  EXPECT_EQ(s.sdk->openAd(), nullptr);

  ad->loadAd({});
  s.frames(1);
  ad->show();
  // show() makes the ad the open one at once, but the overlay's objects are looked up only after
  // the next frame.
  EXPECT_EQ(s.sdk->openAd(), ad.get());
  EXPECT_FALSE(ad->isLoaded());  // a shown ad is used up
  s.frames(1);
  Object* screen = s.world.findPath("/AdsOverlay/AdScreen");
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->activeInHierarchy());
  Button* close = s.world.findPath("/AdsOverlay/AdScreen/Close")->getComponent<Button>();
  EXPECT_FALSE(close->interactable);
  // The viewer's own way of closing is refused during the countdown too, not just the button.
  EXPECT_FALSE(s.sdk->closeByViewer());

  s.seconds(2.0);  // real time: counts even with the game frozen
  s.world.setTimeScale(0.0);
  s.frames(1);
  EXPECT_TRUE(close->interactable);
  EXPECT_TRUE(close->click());
  s.frames(1);
  EXPECT_EQ(s.sdk->openAd(), nullptr);
  // The screen object outlives the ad and is only switched off, so the pointer taken earlier can
  // still be used here.
  EXPECT_FALSE(screen->activeSelf());
  EXPECT_EQ(s.events, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

// A player with keys or a pad only: Escape / B closes the ad once its countdown allows, and the
// focus goes to the X alone, never to the dark backdrop that covers the screen.
TEST(AdsSdk, KeysCloseTheOverlayOnceItsCountdownAllows) {
  for (const char* key : {"escape", "pad:b", "return"}) {
    SCOPED_TRACE(key);
    SdkWorld s(config(0.0, 2.0));
    auto ad = s.sdk->createInterstitial("unit");
    ad->loadAd({});
    s.frames(1);
    ad->show();
    s.frames(1);
    const auto press = [&] { (void)applyMenuKey(s.world, key); };
    // Two presses, because "return" needs one to show the focus and one to press. Neither may
    // close the ad this early.
    press();
    press();
    s.frames(1);
    EXPECT_EQ(s.sdk->openAd(), ad.get()) << "closed before the countdown";

    s.seconds(2.0);
    UiMenu* menu = topMenu(s.world);
    ASSERT_NE(menu, nullptr);
    // A move with nothing focused has to land on Close, the one control a key player may reach.
    menu->moveFocus({0, 1});
    EXPECT_EQ(menu->focused.get(), s.world.findPath("/AdsOverlay/AdScreen/Close")->getComponent<Button>());
    // Drops the focus again so that "return" starts from the same state as a player who has not
    // moved yet.
    menu->focused = nullptr;
    press();  // Enter shows the focus first, then presses it
    press();
    s.frames(1);
    EXPECT_EQ(s.sdk->openAd(), nullptr);
  }
}

// The overlay's words come from the language tables, the count where the language puts it; a
// run with no tables keeps English.
TEST(AdsSdk, TheOverlaySpeaksTheLanguageOnScreen) {
  SdkWorld s(config(0.0, 2.0));
  // The system is added without any table, so the first ad checks the built-in English words.
  auto& texts = s.world.addSystem(std::make_unique<loc::Localization>(s.world.log()));
  auto textAt = [&](const char* path) { return s.world.findPath(path)->getComponent<UiText>()->text(); };
  auto caption = [&] { return textAt("/AdsOverlay/AdScreen/Sponsored/Text"); };
  auto countdown = [&] { return textAt("/AdsOverlay/AdScreen/Countdown/Text"); };
  auto showOne = [&] {
    auto ad = s.sdk->createInterstitial("unit");
    ad->loadAd({});
    s.frames(1);
    ad->show();
    s.frames(1);
    // Handing the ad back keeps it alive after the lambda ends, while the test reads the overlay's
    // texts.
    return ad;
  };
  auto ad = showOne();
  EXPECT_EQ(caption(), "Advertisement");
  EXPECT_EQ(countdown(), "Close in 2");
  // The first ad has to go before the next can be shown, as only one full-screen ad may be open.
  // Closing it this way does not wait for the countdown.
  ASSERT_TRUE(s.sdk->closeOpenAd(false));
  s.frames(1);

  ASSERT_TRUE(
      texts.setTable("ja", {{"AdLabel", "広告"}, {"AdCloseIn", "あと{n}秒で閉じられます"}, {"AdCloseNow", "Xで閉じる"}}));
  ASSERT_TRUE(texts.changeLanguage("ja"));
  ad = showOne();
  EXPECT_EQ(caption(), "広告");
  EXPECT_EQ(countdown(), "あと2秒で閉じられます");
  s.seconds(2.1);
  EXPECT_EQ(countdown(), "Xで閉じる");
}

TEST(AdsSdk, OnlyOneFullScreenAdIsOpenAtATime) {
  SdkWorld s(config(0.0));
  auto a = s.sdk->createInterstitial("a");
  a->loadAd({});
  auto video = s.sdk->rewardedVideo();
  video->loadAd({}, "r");
  s.frames(1);
  a->show();
  video->show();
  EXPECT_EQ(s.sdk->openAd(), a.get());
  // A refused show() does not use up the loaded video, unlike one that opens.
  EXPECT_TRUE(video->isLoaded());  // still there for later
}

TEST(AdsSdk, ARewardedVideoPaysOnlyWhenWatchedToTheEnd) {
  struct Case {
    bool watched;
    std::vector<std::string> events;
  };
  for (const Case& c : {Case{true, {"opening", "rewarded:coins/10", "closed"}}, Case{false, {"opening", "closed"}}}) {
    SdkWorld s(config(0.0));
    auto video = s.sdk->rewardedVideo();
    video->loadAd({}, "r");
    s.frames(1);
    // Recording starts after the load was answered, so "loaded" is not part of the expected lists.
    s.record(*video);
    video->OnAdRewarded.add([&](const Reward& r) {
      // The cast keeps the text at "10"; a floating-point amount would be printed as "10.000000".
      s.events.push_back("rewarded:" + r.type + "/" + std::to_string(static_cast<int>(r.amount)));
    });
    // The rewarded handler has to be between opening and closed: re-order the recorders.
    video->OnAdClosed.clear();
    video->OnAdClosed.add([&](const AdEventArgs&) { s.events.push_back("closed"); });
    video->show();
    s.frames(1);
    // The argument says whether the video was watched to the end, and that alone decides if
    // "rewarded" is raised. The result tells whether an ad was open to close.
    EXPECT_TRUE(s.sdk->closeOpenAd(c.watched));
    EXPECT_FALSE(s.sdk->closeOpenAd(c.watched));  // nothing open any more
    s.frames(1);
    EXPECT_EQ(s.events, c.events) << "watched " << c.watched;
  }
}

TEST(AdsSdk, AnAutoCloseEndsAnAdTheNetworkNeverCloses) {
  NetworkConfig c = config(0.0, 1.0);
  // Longer than the 1 s countdown, so the ad stays open after the viewer could have closed it. It
  // is still there after 2.9 s and gone at 3.1 s.
  c.autoCloseSeconds = 3.0;
  SdkWorld s(c);
  auto ad = s.sdk->createInterstitial("a");
  s.record(*ad);
  ad->loadAd({});
  s.frames(1);
  ad->show();
  s.seconds(2.9);
  EXPECT_NE(s.sdk->openAd(), nullptr);
  s.seconds(0.2);
  EXPECT_EQ(s.sdk->openAd(), nullptr);
  EXPECT_EQ(s.events.back(), "closed");
}

TEST(AdsSdk, ADestroyedAdGetsNoAnswerAndLeavesTheScreen) {
  SdkWorld s(config(0.5));
  auto pending = s.sdk->createInterstitial("p");
  s.record(*pending);
  pending->loadAd({});
  pending->destroy();
  // Twice the latency, so an answer that destroy() had failed to cancel would have shown up by
  // now.
  s.seconds(1.0);
  EXPECT_TRUE(s.events.empty());
  EXPECT_FALSE(pending->isLoaded());

  auto shown = s.sdk->createInterstitial("s");
  shown->loadAd({});
  s.seconds(1.0);
  shown->show();
  shown->destroy();
  // No frame runs between destroy() and this check: the ad must stop being the open one inside the
  // call.
  EXPECT_EQ(s.sdk->openAd(), nullptr);
}

TEST(AdsSdk, BannersShowOnceLoadedAtTheirEdgeAndAPressLeavesTheApplication) {
  SdkWorld s(config(0.0));
  auto top = s.sdk->createBanner("b", AdSize::SmartBanner, AdPosition::Top);
  // A list of its own, because record() does not listen for OnAdLeavingApplication.
  std::vector<std::string> events;
  top->OnAdOpening.add([&](const AdEventArgs&) { events.push_back("opening"); });
  top->OnAdLeavingApplication.add([&](const AdEventArgs&) { events.push_back("left"); });
  top->OnAdClosed.add([&](const AdEventArgs&) { events.push_back("closed"); });
  // A banner that has not loaded is not on screen, so there is nothing to press.
  EXPECT_FALSE(s.sdk->clickBanner(AdPosition::Top));
  top->loadAd(AdRequestBuilder().addKeyword("game").build());
  s.frames(1);
  EXPECT_EQ(s.sdk->shownBanner(AdPosition::Top), top.get());
  EXPECT_EQ(s.sdk->shownBanner(AdPosition::Bottom), nullptr);
  // The SDK counts the banner as shown after the first frame; the overlay is given one more to
  // bring its object up.
  s.frames(1);
  EXPECT_TRUE(s.world.findPath("/AdsOverlay/AdBannerTop")->activeInHierarchy());

  EXPECT_TRUE(s.sdk->clickBanner(AdPosition::Top));
  s.frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"opening", "left", "closed"}));

  top->hide();
  s.frames(1);
  EXPECT_FALSE(s.world.findPath("/AdsOverlay/AdBannerTop")->activeSelf());
  // Shown again first, so that destroy() is tested on a visible banner and not on one already
  // hidden.
  top->show();
  top->destroy();
  s.frames(1);
  EXPECT_EQ(s.sdk->shownBanner(AdPosition::Top), nullptr);
}

TEST(AdsSdk, AnAdObjectOutlivingItsSdkDoesNothing) {
  std::shared_ptr<InterstitialAd> ad;
  {
    // The world and its SDK end with this block while `ad` lives on, so the calls below must not
    // reach for the SDK that made it.
    SdkWorld s(config(0.0));
    ad = s.sdk->createInterstitial("a");
  }
  ad->loadAd({});
  ad->show();
  EXPECT_FALSE(ad->isLoaded());
  EXPECT_FALSE(ad->isLoading());
}

TEST(AdRequest, TheBuilderKeepsEveryPartInOrder) {
  const AdRequest r = AdRequestBuilder()
                          .addTestDevice(kTestDeviceSimulator)
                          .addTestDevice("0123")
                          .addKeyword("game")
                          .setGender(Gender::Male)
                          .setBirthday({1985, 1, 1})
                          .tagForChildDirectedTreatment(false)
                          .addExtra("color_bg", "9B30FF")
                          .build();
  EXPECT_EQ(r.testDevices, (std::vector<std::string>{"SIMULATOR", "0123"}));
  EXPECT_EQ(r.keywords, std::vector<std::string>{"game"});
  EXPECT_EQ(r.gender, Gender::Male);
  EXPECT_EQ(r.birthday, (Date{1985, 1, 1}));
  EXPECT_EQ(r.childDirected, false);
  EXPECT_EQ(r.extras.at("color_bg"), "9B30FF");
  EXPECT_FALSE(r.empty());
  // A request built with nothing set counts as empty, the same kind of request that `loadAd({})`
  // passes.
  EXPECT_TRUE(AdRequestBuilder().build().empty());
}

TEST(NetworkConfigFile, BadValuesAreRefusedWithTheKeyNamed) {
  struct Case {
    const char* json;
    const char* mentions;  // empty: accepted
  };
  const Case cases[] = {
      {R"({"fillRate": 0.25, "latencySeconds": 2, "rewardType": "gems", "rewardAmount": 5})", ""},
      {R"({})", ""},
      {R"({"fillRate": 1.5})", "fillRate"},
      {R"({"latencySeconds": -1})", "latencySeconds"},
      {R"({"latencySeconds": 1e9})", "latencySeconds"},
      {R"({"showSeconds": "five"})", "showSeconds"},
      {R"({"rewardType": 3})", "rewardType"},
      {R"([1, 2])", "object"},
  };
  for (const Case& c : cases) {
    NetworkConfig out;
    // The parser reports through its return value: an empty string means accepted, other text is
    // the error.
    const std::string error = parseNetworkConfig(nlohmann::json::parse(c.json), out);
    if (*c.mentions == 0) {
      EXPECT_EQ(error, "") << c.json;
    } else {
      EXPECT_NE(error.find(c.mentions), std::string::npos) << c.json << " -> " << error;
      // `out` starts with the defaults, so a rate of 1.5 stored before the check refused it would
      // be noticed here.
      EXPECT_EQ(out.fillRate, NetworkConfig{}.fillRate) << "a refused file changes nothing: " << c.json;
    }
  }
}

}  // namespace
}  // namespace tw::ads
