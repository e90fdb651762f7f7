/*
 * Decides which sources are playing from the world's real clock and mirrors that decision to a
 * backend. play() loads the clip through a cache, gives the source a voice on first use, resets
 * its playhead and starts the voice. From then on the playhead is computed on demand, and a clip's
 * end is noticed when something asks. onRender() carries later changes of volume, pitch, loop and
 * position to the running voices, and stops those whose clip has ended. Listener changes take
 * effect at once through pushListener().
 */
#include "runtime/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "runtime/audio/audio_backend.h"
#include "runtime/audio/audio_listener.h"
#include "runtime/audio/audio_source.h"
#include "runtime/audio/wav_reader.h"
#include "runtime/core/asset_path.h"
#include "runtime/core/world.h"

namespace tw {

AudioSystem::AudioSystem(World& world, AudioConfig config) : world_(world) {
  if (config.output == AudioOutput::Device) {
    audio::BackendResult opened = audio::openOpenAlBackend(config.deviceName);
    if (opened)
      backend_ = std::move(opened).value();
    else
      world_.log().warning("audio: no sound device (" + opened.failure().detail + "); using the silent backend");
  }
  if (!backend_) backend_ = audio::makeSilentBackend();
  // No listener is enabled yet, so this starts the output at gain 0.
  pushListener();
}

// Sources may outlive the system, so they must not keep voice numbers of a backend that is going
// away.
AudioSystem::~AudioSystem() {
  for (auto& r : voiced_)
    if (AudioSource* s = r.get()) s->voice_ = 0;
  // The backend frees its voices before the buffers they may still hold.
}

std::string_view AudioSystem::backendName() const { return backend_->name(); }

std::vector<AudioEvent> AudioSystem::drainEvents() {
  std::vector<AudioEvent> out(events_.begin(), events_.end());
  events_.clear();
  return out;
}

void AudioSystem::setListenerVolume(float volume) {
  if (!std::isfinite(volume) || volume < 0) {
    world_.log().warning("audio: listener volume " + std::to_string(volume) + " refused (expects 0 or more)");
    return;
  }
  listenerVolume_ = volume;
  pushListener();
}

void AudioSystem::setPaused(bool paused) {
  // A repeated pause would move pausedAt_ forward, and a repeated resume would count the same
  // pause twice.
  if (paused == paused_) return;
  const double now = world_.time().realTime;
  if (paused)
    pausedAt_ = now;
  else
    pausedTotal_ += now - pausedAt_;
  paused_ = paused;
  backend_->setPaused(paused);
}

// Real time minus the time spent paused. Paused at 10 and resumed at 13, it stays at 10 throughout
// and reads 11 at real time 14.
double AudioSystem::clock() const { return (paused_ ? pausedAt_ : world_.time().realTime) - pausedTotal_; }

AudioListener* AudioSystem::activeListener() const {
  // The latest enabled listener is at the back; references whose listener is gone are skipped.
  for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it)
    if (AudioListener* l = it->get()) return l;
  return nullptr;
}

float AudioSystem::audibleGain(const AudioSource& source) const {
  if (paused_ || !activeListener() || !isPlaying(source)) return 0.0f;
  return std::clamp(source.volume, 0.0f, 1.0f) * listenerVolume_;
}

// ---------------------------------------------------------------- clips

const AudioSystem::LoadedClip* AudioSystem::loadClip(const std::string& name) {
  // A cached failure is an entry holding nullopt, so it returns null here without touching the
  // disk again.
  if (auto it = clips_.find(name); it != clips_.end()) return it->second ? &*it->second : nullptr;
  std::optional<LoadedClip>& slot = clips_[name];  // a failure is remembered, so it is logged once
  const AssetPathResult where = assetPath(world_.config().contentDir, "sounds", name, ".wav");
  if (!where.ok()) {
    world_.log().warning("audio: " + where.failure().detail + "; playing silence");
    return nullptr;
  }
  std::error_code ec;
  // With an error code, exists() does not throw; a path that cannot be examined counts as not
  // found.
  if (!std::filesystem::exists(*where, ec)) {
    world_.log().warning("audio: clip '" + name + "' not found (" + where->string() + "); playing silence");
    return nullptr;
  }
  audio::WavResult wav = audio::readWavFile(*where);
  if (!wav.ok()) {
    world_.log().error("audio: clip '" + name + "': " + wav.failure().detail + "; playing silence");
    return nullptr;
  }
  Result<audio::BufferId> created = backend_->createBuffer(*wav);
  if (!created) world_.log().error("audio: clip '" + name + "': " + created.failure().message() + "; playing silence");
  const audio::BufferId buffer = created ? *created : 0;
  // The length still counts without a buffer, so the source plays (silently) for as long.
  slot = LoadedClip{buffer, wav->duration()};
  // Map entries stay at their address when others are added, so the pointer remains usable after
  // later loads.
  return &*slot;
}

std::optional<double> AudioSystem::clipDuration(std::string_view clip) {
  const LoadedClip* c = loadClip(std::string(clip));
  return c ? std::optional<double>(c->duration) : std::nullopt;
}

// ---------------------------------------------------------------- sources

void AudioSystem::record(const AudioSource& source, const char* event) {
  if (events_.size() >= kMaxKeptEvents) events_.pop_front();
  events_.push_back({source.object().path(), source.clip.name, event, world_.time().frame});
}

void AudioSystem::advance(AudioSource& s) const {
  // The playhead must be updated before clockAt_, because playheadNow() measures from the old
  // clockAt_.
  s.playhead_ = playheadNow(s);
  s.clockAt_ = clock();
}

double AudioSystem::playheadNow(const AudioSource& s) const { return s.playhead_ + (clock() - s.clockAt_) * s.pitch_; }

bool AudioSystem::isPlaying(const AudioSource& s) const {
  // A 2 s clip at pitch 0.5 ends after 4 s on the clock. Looping sources do not run out, and a
  // zero-length clip ends at the first look unless it loops.
  if (s.playing_ && !s.loop_ && playheadNow(s) >= s.duration_) s.playing_ = false;
  return s.playing_;
}

void AudioSystem::settle(AudioSource& s) {
  if (isPlaying(s)) advance(s);
}

void AudioSystem::play(AudioSource& s) {
  if (!std::isfinite(s.volume) || s.volume < 0 || s.volume > 1) {
    world_.log().warning(s.object().path() + ": AudioSource.volume " + std::to_string(s.volume) +
                         " must be within 0..1; clamped");
    // The corrected value is written back to the source; NaN and infinity become full volume.
    s.volume = std::isfinite(s.volume) ? std::clamp(s.volume, 0.0f, 1.0f) : 1.0f;
  }
  if (!activeListener() && !warnedNoListener_) {
    warnedNoListener_ = true;
    world_.log().warning("audio: " + s.object().path() + " plays but no AudioListener is enabled; nothing is heard");
  }
  const LoadedClip* clip = s.clip.empty() ? nullptr : loadClip(s.clip.name);
  // The voice is kept across plays and freed when the component is removed. If none can be made,
  // the source still counts as playing, and the next play() tries again.
  if (!s.voice_) {
    Result<audio::VoiceId> voice = backend_->createVoice();
    if (voice) {
      s.voice_ = *voice;
      voiced_.emplace_back(&s);
    } else {
      world_.log().error("audio: " + s.object().path() + ": " + voice.failure().message());
    }
  }
  s.playing_ = true;
  s.duration_ = clip ? clip->duration : 0.0;
  s.playhead_ = 0.0;
  s.clockAt_ = clock();
  record(s, "play");
  if (s.voice_) {
    s.buffer_ = clip ? clip->buffer : 0;
    // Parameters go first, since attaching another buffer stops the voice; play() then starts it
    // from the beginning.
    backend_->setVoice(s.voice_, voiceParams(s));
    backend_->play(s.voice_);
    s.voiceRunning_ = true;
  }
}

void AudioSystem::stop(AudioSource& s) {
  // A clip that ran out by itself gets no stop event. voiceRunning_ stays set, so the next
  // onRender() still stops the voice.
  if (!isPlaying(s)) {
    s.playing_ = false;
    return;
  }
  s.playing_ = false;
  record(s, "stop");
  if (s.voice_) backend_->stop(s.voice_);
  s.voiceRunning_ = false;
}

audio::VoiceParams AudioSystem::voiceParams(const AudioSource& s) const {
  // The values must follow the field order of VoiceParams. Volume is clamped again because it is a
  // plain field that can change after play().
  return {s.buffer_, std::clamp(s.volume, 0.0f, 1.0f), s.pitch_, s.loop_, s.spatial, s.transform().position()};
}

void AudioSystem::onRender(World&) {
  // The listener's object may have moved since the last frame.
  pushListener();
  // Dead references must go before the loop, which dereferences the rest unchecked.
  std::erase_if(voiced_, [](const Ref<AudioSource>& r) { return !r; });
  for (auto& r : voiced_) {
    AudioSource& s = *r;
    if (!s.voice_ || !s.voiceRunning_) continue;
    if (!isPlaying(s)) {
      backend_->stop(s.voice_);  // played through; the device may already have stopped it
      s.voiceRunning_ = false;
      continue;
    }
    // Volume, pitch, loop and position may change while a source plays.
    backend_->setVoice(s.voice_, voiceParams(s));
  }
}

void AudioSystem::onComponentRemoved(World&, Component& c) {
  if (auto* s = dynamic_cast<AudioSource*>(&c)) {
    if (s->voice_) backend_->destroyVoice(s->voice_);
    // The reference can stay in voiced_ for a while; a zero voice makes onRender() pass over it.
    s->voice_ = 0;
  } else if (auto* l = dynamic_cast<AudioListener*>(&c)) {
    listenerDisabled(*l);
  }
}

// ---------------------------------------------------------------- listeners

void AudioSystem::listenerEnabled(AudioListener& l) {
  // Taking the listener out first avoids a duplicate and moves one that is enabled again to the
  // back, where it is the active one.
  listenerDisabled(l);
  listeners_.emplace_back(&l);
  std::erase_if(listeners_, [](const Ref<AudioListener>& r) { return !r; });
  if (listeners_.size() > 1)
    world_.log().warning("audio: " + std::to_string(listeners_.size()) + " AudioListeners are enabled; using " +
                         l.object().path());
  pushListener();
}

void AudioSystem::listenerDisabled(AudioListener& l) {
  std::erase_if(listeners_, [&](const Ref<AudioListener>& r) { return !r || r.get() == &l; });
  pushListener();
}

void AudioSystem::pushListener() {
  audio::ListenerParams p;
  AudioListener* l = activeListener();
  // Without a listener the gain is 0, and position and directions keep their defaults.
  p.gain = l ? listenerVolume_ : 0.0f;
  if (l) {
    p.position = l->transform().position();
    p.forward = l->transform().forward();
    p.up = l->transform().up();
  }
  backend_->setListener(p);
}

}  // namespace tw
