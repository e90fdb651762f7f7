#pragma once
// The advertising configuration values: the ad-unit identifiers, from content/ads/units.json.
// A missing or bad file leaves the test identifiers below, with a log line.
#include <string>

#include "runtime/core/world.h"

namespace tw::game {

struct AdConfig {
  std::string interstitialUnitId = "tw-test/interstitial";
  std::string rewardedUnitId = "tw-test/rewarded";
  std::string bannerUnitId = "tw-test/banner";
};

AdConfig loadAdConfig(World& world);

}  // namespace tw::game
