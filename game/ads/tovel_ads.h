#pragma once
// The ad manager that the ad test panel drives: interstitials under pacing, and rewarded videos
// that pay coins into "Coins". Its state and operations are class-wide, one per world (see
// ad_manager.h).
#include "game/ads/ad_manager.h"

namespace tw::game {

class TovelAds : public Component, public AdManager<TovelAds> {
 public:
  void onStart() override;

  // The first rewarded handler: logs the reward and adds its whole part to "Coins". An amount
  // that is not finite or is negative is refused with a log line; the sum stays a 32-bit value.
  static void RewardedAdCompleted(World& w, const ads::Reward& reward);
};

// Registers TovelAds (it has no fields).
void registerTovelAdsType(TypeRegistry& types);

}  // namespace tw::game
