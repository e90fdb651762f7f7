/*
 * Restores listener volume and time as a menu scene starts. A world without the ad system counts
 * as having no advertisement open, so its time is restored too.
 */
#include "game/frontend/front_end_screen.h"

#include "kits/ads/ads_sdk.h"
#include "runtime/audio/audio_system.h"

namespace tw::game {

void startFrontEndScreen(World& world) {
  if (auto* audio = world.system<AudioSystem>()) audio->setListenerVolume(1.0f);
  const auto* sdk = world.system<ads::AdsSdk>();
  if (!sdk || !sdk->openAd()) world.setTimeScale(1.0);
}

}  // namespace tw::game
