/*
 * Keeps one ad manager per world and turns rewarded videos into coins. The first component to
 * start claims the shared instance and reads the ad settings; a reward passes through
 * wholeRewardAmount and addCoinsSaturated before the new total is stored.
 */
#include "game/ads/tovel_ads.h"

#include "game/ads/reward_amount.h"
#include "runtime/core/reflection.h"

namespace tw::game {

void TovelAds::onStart() {
  World& w = world();
  Ref<TovelAds>& instance = shared(w).instance;
  // A second manager leaves here, before it can replace the shared instance.
  if (instance && instance.get() != this) {
    w.destroy(object());
    return;
  }
  adLog(w, "INITIALIZING AD SYSTEM");
  instance = this;
  if (!object().parent()) w.keepAcrossLoads(object());
  readPacingAndUnits(w);
}

void TovelAds::RewardedAdCompleted(World& world, const ads::Reward& reward) {
  World* w = liveWorld(world);
  if (!w) return;
  adLog(*w, "User rewarded with: " + amountText(reward.amount) + " " + reward.type);
  const std::optional<int64_t> coins = wholeRewardAmount(reward.amount);
  if (!coins) {
    adLog(*w, "Reward refused: the amount " + amountText(reward.amount) + " is not a finite number of 0 or more");
    return;
  }
  // With 50 coins stored, an amount of 10.7 pays 10 and stores 60.
  writePref(*w, keys::kCoins, addCoinsSaturated(readPref(*w, keys::kCoins), *coins));
}

void registerTovelAdsType(TypeRegistry& types) { types.add<TovelAds>("TovelAds"); }

}  // namespace tw::game
