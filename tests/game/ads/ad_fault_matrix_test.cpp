// Whatever the ad network does, the player is never left frozen or silent and "Coins" stays a
// sane 32-bit count. Each row sets a fault up, plays it through as a player (or the test panel)
// would, and then checks the same things.
#include <cctype>
#include <limits>

#include "tests/game/freemode/free_roam_scene.h"

namespace tw::game {
namespace {

struct Fault {
  const char* name;
  std::vector<std::string> before;  // console lines before "Main" loads (and its ad requests)
  std::vector<std::string> setup;   // console lines before the ad is asked for
  std::vector<std::string> during;  // console lines while an ad would be open
  bool rewarded;                    // through the test panel's rewarded video, else an interstitial
  bool opens;                       // whether an ad reaches the screen at all
  int coins;                        // "Coins" afterwards, from 0
};

const Fault kFaults[] = {
    {"no fill", {"ads fill 0"}, {}, {}, false, false, 0},
    {"network error", {}, {"ads queue rewarded fail Network error", "ads queue rewarded fail Network error",
                           "ads queue rewarded fail Network error"}, {}, true, false, 0},
    {"a 10 s latency", {"ads latency 10"}, {}, {}, false, true, 0},
    {"a show the network never closes", {}, {}, {"wait 30"}, false, true, 0},
    {"a reward of NaN", {}, {"ads reward coins nan"}, {}, true, true, 0},
    {"a reward of -5", {}, {"ads reward coins -5"}, {}, true, true, 0},
    {"a reward of 1e12", {}, {"ads reward coins 1e12"}, {}, true, true, std::numeric_limits<int32_t>::max()},
    {"a reward of 7.9", {}, {"ads reward coins 7.9"}, {}, true, true, 7},
};

void PrintTo(const Fault& f, std::ostream* os) { *os << f.name; }

class AdFaults : public FreeRoamScene, public ::testing::WithParamInterface<Fault> {};

// One fresh run per row of the table.
TEST_P(AdFaults, TimeScaleAndSoundComeBackAndCoinsStaySane) {
  {
    const Fault& f = GetParam();
    for (const std::string& line : f.before) run(line);
    load();
    wait(10.0);  // long enough for any answer, slow or not
    free().TimeS = 500;
    for (const std::string& line : f.setup) run(line);

    if (f.rewarded) {
      // the scene's "AdTest" carries the live TovelAds
      TovelAds::RequestRewarded(world());
      wait(11.0);
      TovelAds::ShowRewarded(world());
    } else {
      run("call name:Add VantorDemoScript.Show_I");
      wait(11.0);  // a slow ad arrives meanwhile; the next request shows it
      if (!sdk().openAd()) run("call name:Add VantorDemoScript.Show_I");
    }
    frames(2);
    EXPECT_EQ(sdk().openAd() != nullptr, f.opens);
    for (const std::string& line : f.during) run(line);
    // The player closes whatever is open with its X once it may.
    if (sdk().openAd()) watchAndClose();
    afterClose();

    EXPECT_EQ(sdk().openAd(), nullptr);
    EXPECT_EQ(timeScale(), 1.0);
    EXPECT_FALSE(audio().paused());
    EXPECT_EQ(audio().listenerVolume(), 1.0f);
    EXPECT_EQ(pref("Coins"), f.coins);
    const int left = free().TimeS;
    wait(1.0);
    EXPECT_EQ(free().TimeS, left - 1) << "the fuel runs again";
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, AdFaults, ::testing::ValuesIn(kFaults), [](const auto& info) {
  std::string name;
  for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
});

}  // namespace
}  // namespace tw::game
