// The ad managers' pacing, retries, freeze and rewards, on the real game with its offline ad
// network. TovelAds is driven as its test panel drives it; VantorDemoScript is the "Add" of Main.
#include "game/ads/ad_log.h"
#include "game/ads/test_buttons.h"
#include "tests/game/freemode/free_roam_scene.h"

namespace tw::game {
namespace {

class AdManagers : public FreeRoamScene {
 protected:
  // A TovelAds on an object of its own, started; nothing is requested yet.
  void startTovelAds() {
    world().createObject("AdTest").addComponent<TovelAds>();
    frames(1);
    ASSERT_NE(TovelAds::shared(world()).instance.get(), nullptr);
  }
  void loadInterstitial() {
    TovelAds::RequestInterstitial(world());
    wait(0.6);
  }
  bool open() { return sdk().openAd() != nullptr; }
  std::vector<std::string> logLines() { return world().log().drain(); }
};

TEST_F(AdManagers, AFreshInstallShowsAtTheFirstShowRequestWithALoadedAd) {
  startTovelAds();
  loadInterstitial();
  TovelAds::ShowInterstitial(world());
  EXPECT_TRUE(open());
  EXPECT_EQ(TovelAds::shared(world()).InterstitialAdCount, 0);  // reset in memory
  EXPECT_EQ(pref("InterstitialAdCount"), 1);    // stored before the decision
  const int gap = TovelAds::shared(world()).InterstitialNextAdShow;
  EXPECT_GE(gap, 0);
  EXPECT_LT(gap, 4);
  EXPECT_EQ(pref("InterstitialNextAdShow"), gap);
}

TEST_F(AdManagers, ShowRequestsWhileNothingIsLoadedCountAndRequest) {
  startTovelAds();
  run("ads latency 5");
  TovelAds::ShowInterstitial(world());
  TovelAds::ShowInterstitial(world());
  EXPECT_FALSE(open());
  EXPECT_EQ(TovelAds::shared(world()).InterstitialAdCount, 2);
  EXPECT_EQ(pref("InterstitialAdCount"), 2);
  EXPECT_GE(sdk().pendingLoads(), 2u);  // each request without a loaded ad asked for one

  // Once one has loaded, the next request shows it: 3 has reached the threshold of 1.
  wait(5.5);
  TovelAds::ShowInterstitial(world());
  EXPECT_TRUE(open());
}

TEST_F(AdManagers, ThePacingHoldsAdsBackUntilTheCountReachesTheThreshold) {
  setPref("InterstitialNextAdShow", 3);
  startTovelAds();
  loadInterstitial();
  TovelAds::ShowInterstitial(world());
  TovelAds::ShowInterstitial(world());
  EXPECT_FALSE(open());
  TovelAds::ShowInterstitial(world());
  EXPECT_TRUE(open());
}

TEST_F(AdManagers, ARunEndingRightAfterAShownAdStartsTheNextWithTheOldCount) {
  setPref("InterstitialAdCount", 4);
  startTovelAds();
  loadInterstitial();
  TovelAds::ShowInterstitial(world());  // 5 >= 1: shows
  ASSERT_TRUE(open());
  EXPECT_EQ(pref("InterstitialAdCount"), 5);

  // The next run: a new manager reads the stored count, and its first request with a loaded
  // ad shows one even with a gap of 3 drawn.
  run("ads close");
  wait(1.2);
  TovelAds::shared(world()) = TovelAds::State{};  // a new run's class-wide values
  setPref("InterstitialNextAdShow", 3);
  world().destroy(*world().find("AdTest"));
  frames(1);
  startTovelAds();
  EXPECT_EQ(TovelAds::shared(world()).InterstitialAdCount, 5);
  loadInterstitial();
  TovelAds::ShowInterstitial(world());
  EXPECT_TRUE(open());
}

TEST_F(AdManagers, ThreeFailedLoadsInARowStopTheRetriesAndASuccessResetsTheCount) {
  startTovelAds();
  for (int i = 0; i < 4; ++i) run("ads queue interstitial fail No fill");
  const uint64_t before = sdk().network().loadsAnswered();
  TovelAds::RequestInterstitial(world());
  wait(3.0);
  EXPECT_EQ(TovelAds::shared(world()).InterstitialRequestsTry, 3);
  EXPECT_EQ(sdk().network().loadsAnswered() - before, 3u);  // the request and two retries
  EXPECT_EQ(sdk().pendingLoads(), 0u);

  // A later request still loads; its failure only raises the count.
  TovelAds::RequestInterstitial(world());
  wait(1.0);
  EXPECT_EQ(TovelAds::shared(world()).InterstitialRequestsTry, 4);
  EXPECT_EQ(sdk().pendingLoads(), 0u);

  TovelAds::RequestInterstitial(world());
  wait(1.0);
  EXPECT_EQ(TovelAds::shared(world()).InterstitialRequestsTry, 0);
  EXPECT_TRUE(TovelAds::shared(world()).interstitial->isLoaded());
}

TEST_F(AdManagers, TheGameStandsStillWhileAnInterstitialIsOpenAndOneRealSecondAfterItCloses) {
  load();
  ASSERT_TRUE(VantorDemoScript::shared(world()).interstitial && VantorDemoScript::shared(world()).interstitial->isLoaded());
  free().TimeS = 100;
  run("call name:Add VantorDemoScript.Show_I");
  frames(1);
  EXPECT_EQ(timeScale(), 0.0);
  EXPECT_TRUE(audio().paused());
  wait(10.0);
  EXPECT_EQ(free().TimeS, 100);  // no fuel used under the ad

  run("ads close");
  wait(0.9);
  EXPECT_EQ(timeScale(), 0.0);
  EXPECT_TRUE(audio().paused());
  wait(0.2);
  EXPECT_EQ(timeScale(), 1.0);
  EXPECT_FALSE(audio().paused());
}

TEST_F(AdManagers, ShowIWithNothingLoadedRequestsTwiceAndAHeldBackShowStillReplacesTheAd) {
  for (int i = 0; i < 3; ++i) run("ads queue interstitial fail No fill");
  load();
  ASSERT_FALSE(VantorDemoScript::shared(world()).interstitial->isLoaded());
  logLines();
  VantorDemoScript::shared(world()).instance->Show_I();
  int requests = 0;
  for (const std::string& line : logLines()) requests += line == adLogLine("REQUESTING INTERSTITIAL");
  EXPECT_EQ(requests, 2);

  // Loaded, but the pacing holds it back: Show_I still swaps in a fresh one.
  wait(1.0);
  VantorDemoScript::shared(world()).InterstitialNextAdShow = 100;
  auto held = VantorDemoScript::shared(world()).interstitial;
  ASSERT_TRUE(held->isLoaded());
  VantorDemoScript::shared(world()).instance->Show_I();
  EXPECT_FALSE(open());
  EXPECT_NE(VantorDemoScript::shared(world()).interstitial, held);
}

TEST_F(AdManagers, ARewardedVideoPaysCoinsBeforeTheSecondHandlerLogsAndTellsTheTestPanel) {
  startTovelAds();
  // The test panel, shown, subscribes to the completion event.
  Object& panel = world().createObject("Panel");
  Object& label = world().createObject("CheckReward", &panel);
  auto& text = label.addComponent<UiText>();
  panel.addComponent<TestButtons>().CheckReward = &text;
  frames(1);

  run("ads reward coins 10.0");
  TovelAds::RequestRewarded(world());
  wait(0.6);
  ASSERT_TRUE(TovelAds::IsRewardedAdsAvailable(world()));
  TovelAds::shared(world()).InterstitialAdCount = 2;
  logLines();
  TovelAds::ShowRewarded(world());
  EXPECT_EQ(TovelAds::shared(world()).InterstitialAdCount, 0);
  frames(1);
  run("ads close");
  wait(1.7);
  EXPECT_EQ(pref("Coins"), 10);
  EXPECT_EQ(text.text(), "10");
  const std::vector<std::string> lines = logLines();
  const auto paid = std::find(lines.begin(), lines.end(), adLogLine("User rewarded with: 10 coins"));
  const auto second = std::find(lines.begin(), lines.end(), adLogLine("USER HAS BEEN REWARDED! \n "));
  ASSERT_NE(paid, lines.end());
  ASSERT_NE(second, lines.end());
  EXPECT_LT(paid, second);

  // Hidden, the panel hears nothing more.
  panel.setActive(false);
  text.setText("-");
  TovelAds::ShowRewarded(world());
  frames(1);
  run("ads close");
  wait(1.2);
  EXPECT_EQ(pref("Coins"), 20);
  EXPECT_EQ(text.text(), "-");
}

TEST_F(AdManagers, ARewardedVideoClosedWithoutARewardPaysNothingButCompletesAndRequestsAgain) {
  startTovelAds();
  int completed = 0;
  TovelAds::shared(world()).OnRewardedCompleted.subscribe(this, [&] { ++completed; });
  TovelAds::RequestRewarded(world());
  wait(0.6);
  TovelAds::ShowRewarded(world());
  frames(1);
  run("ads close skip");
  wait(1.2);
  EXPECT_EQ(pref("Coins"), 0);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(TovelAds::shared(world()).rewardBasedVideo->isLoading() || TovelAds::IsRewardedAdsAvailable(world()));
  TovelAds::shared(world()).OnRewardedCompleted.unsubscribe(this);
}

TEST_F(AdManagers, BannersLoadWithTheDetailedRequestAndShowAndHideAtTheirEdge) {
  load();
  auto& add = *VantorDemoScript::shared(world()).instance.get();
  add.RequestBanner();
  add.RequestBannerTop();
  wait(0.6);
  const ads::AdRequest& r = add.bannerView->lastRequest();
  EXPECT_EQ(r.testDevices, (std::vector<std::string>{"SIMULATOR", "0123456789ABCDEF0123456789ABCDEF"}));
  EXPECT_EQ(r.keywords, std::vector<std::string>{"game"});
  EXPECT_EQ(r.gender, ads::Gender::Male);
  EXPECT_EQ(r.birthday, (ads::Date{1985, 1, 1}));
  EXPECT_EQ(r.childDirected, false);
  EXPECT_EQ(r.extras.at("color_bg"), "9B30FF");
  EXPECT_EQ(add.bannerView->size(), ads::AdSize::SmartBanner);
  EXPECT_NE(sdk().shownBanner(ads::AdPosition::Bottom), nullptr);
  EXPECT_NE(sdk().shownBanner(ads::AdPosition::Top), nullptr);

  add.HideBannerAds();
  EXPECT_EQ(sdk().shownBanner(ads::AdPosition::Bottom), nullptr);
  add.showB();
  add.HideBannerTop();
  EXPECT_NE(sdk().shownBanner(ads::AdPosition::Bottom), nullptr);
  EXPECT_EQ(sdk().shownBanner(ads::AdPosition::Top), nullptr);

  // A new request replaces the old banner, which leaves the screen.
  auto old = add.bannerView;
  add.RequestBanner();
  EXPECT_TRUE(old->destroyed());
}

TEST_F(AdManagers, EveryLogLineStartsWithTwoRowsOf22Asterisks) {
  EXPECT_EQ(adLogLine("X"), std::string(22, '*') + "\n" + std::string(22, '*') + "\nX");
}

TEST_F(AdManagers, ASecondCopyOfAManagerRemovesItself) {
  startTovelAds();
  Object& copy = world().createObject("AdTest2");
  copy.addComponent<TovelAds>();
  frames(2);
  EXPECT_EQ(world().find("AdTest2"), nullptr);
  EXPECT_EQ(world().findComponents<TovelAds>().size(), 1u);
}

}  // namespace
}  // namespace tw::game
