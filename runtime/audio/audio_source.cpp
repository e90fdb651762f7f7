/*
 * Forwards a source's requests to the world's AudioSystem, which keeps the playback state in the
 * source's own private fields. Play and stop go through system(), which warns once per source when
 * there is no system; queries and setters look it up without a warning. Enabling may start the
 * clip, and disabling stops it.
 */
#include "runtime/audio/audio_source.h"

#include <cmath>

#include "runtime/audio/audio_system.h"
#include "runtime/core/reflection.h"
#include "runtime/core/world.h"

namespace tw {

AudioSystem* AudioSource::system() const {
  AudioSystem* s = world().system<AudioSystem>();
  if (!s && !warnedNoSystem_) {
    warnedNoSystem_ = true;
    world().log().warning(object().path() + ": AudioSource without an AudioSystem in the world stays silent");
  }
  return s;
}

void AudioSource::play() {
  if (AudioSystem* s = system()) s->play(*this);
}

void AudioSource::stop() {
  if (AudioSystem* s = system()) s->stop(*this);
}

bool AudioSource::isPlaying() const {
  const AudioSystem* s = world().system<AudioSystem>();
  return s && s->isPlaying(*this);
}

void AudioSource::setLoop(bool loop) {
  // Settling first marks a clip that has already run out as ended, so switching loop on does not
  // revive it.
  if (AudioSystem* s = world().system<AudioSystem>()) s->settle(*this);
  loop_ = loop;
}

void AudioSource::setPitch(float pitch) {
  // The negated test also refuses NaN, for which pitch > 0 is false.
  if (!(pitch > 0) || !std::isfinite(pitch)) {
    world().log().warning(object().path() + ": AudioSource.pitch " + std::to_string(pitch) + " must be above 0; kept " +
                          std::to_string(pitch_));
    return;
  }
  // Played 2 s at pitch 1, then 3 s at pitch 2, the playhead reads 2 + 6 = 8; unsettled, it would
  // read 5 * 2 = 10.
  if (AudioSystem* s = world().system<AudioSystem>()) s->settle(*this);
  pitch_ = pitch;
}

void AudioSource::onEnable() {
  if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

void registerAudioSourceType(TypeRegistry& types) {
  types.add<AudioSource>("AudioSource")
      .field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume).range(0, 1)
      .property<float>("pitch", [](const AudioSource& s) { return s.pitch(); },
                       [](AudioSource& s, float v) { s.setPitch(v); })
      .positive(0.01, 100)
      .property<bool>("loop", [](const AudioSource& s) { return s.loop(); },
                      [](AudioSource& s, bool v) { s.setLoop(v); })
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("spatial", &AudioSource::spatial)
      .handler("Play", &AudioSource::play)
      .handler("Stop", &AudioSource::stop);
}

}  // namespace tw
