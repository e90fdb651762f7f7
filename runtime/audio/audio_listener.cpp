/*
 * Reports a listener being enabled or disabled to the world's AudioSystem, which picks the one to
 * use; without that system both calls do nothing.
 */
#include "runtime/audio/audio_listener.h"

#include "runtime/audio/audio_system.h"
#include "runtime/core/reflection.h"
#include "runtime/core/world.h"

namespace tw {

void AudioListener::onEnable() {
  if (AudioSystem* s = world().system<AudioSystem>()) s->listenerEnabled(*this);
}

void AudioListener::onDisable() {
  if (AudioSystem* s = world().system<AudioSystem>()) s->listenerDisabled(*this);
}

void registerAudioListenerType(TypeRegistry& types) { types.add<AudioListener>("AudioListener"); }

}  // namespace tw
