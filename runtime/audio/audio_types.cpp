/*
 * Registers the audio component types in one call, so callers need no separate registrations.
 */
#include "runtime/audio/audio_listener.h"
#include "runtime/audio/audio_source.h"
#include "runtime/audio/audio_system.h"

namespace tw {

void registerAudioTypes(TypeRegistry& types) {
  registerAudioSourceType(types);
  registerAudioListenerType(types);
}

}  // namespace tw
