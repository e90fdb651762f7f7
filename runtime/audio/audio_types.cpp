#include "runtime/audio/audio_listener.h"
#include "runtime/audio/audio_source.h"
#include "runtime/audio/audio_system.h"
#include "runtime/core/reflection.h"

namespace tw {

void registerAudioTypes(TypeRegistry& types) {
  types.add<AudioSource>("AudioSource")
      .field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .property<float>("pitch", [](const AudioSource& s) { return s.pitch(); },
                       [](AudioSource& s, float v) { s.setPitch(v); })
      .property<bool>("loop", [](const AudioSource& s) { return s.loop(); },
                      [](AudioSource& s, bool v) { s.setLoop(v); })
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("spatial", &AudioSource::spatial)
      .handler("Play", &AudioSource::play)
      .handler("Stop", &AudioSource::stop);
  types.add<AudioListener>("AudioListener");
}

}  // namespace tw
