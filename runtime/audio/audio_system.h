#pragma once
// The world's sound output: owns the device (through a backend), the clip cache, the listener
// choice, global volume and pause, and the record of sound events.
//
// Which sources play, and for how long, is decided here on the world's real clock, not by the
// device, so a run with the silent backend (headless, or no sound card) behaves exactly like one
// with speakers.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/audio/audio_event.h"
#include "runtime/core/ref.h"
#include "runtime/core/world_system.h"

namespace tw {

namespace audio {
class AudioBackend;
struct VoiceParams;
}
class AudioListener;
class AudioSource;
class TypeRegistry;
class World;

enum class AudioOutput {
  Device,  // the sound card (default device unless named); the silent backend if it cannot open
  Silent,  // nothing rendered: headless runs and tests
};

struct AudioConfig {
  AudioOutput output = AudioOutput::Device;
  std::string deviceName;  // empty: the default device
};

class AudioSystem : public WorldSystem {
 public:
  static constexpr std::size_t kMaxKeptEvents = 4096;  // oldest dropped when nobody drains

  explicit AudioSystem(World& world, AudioConfig config = {});
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  std::string_view backendName() const;

  // Events since the last drain, oldest first.
  std::vector<AudioEvent> drainEvents();
  const std::deque<AudioEvent>& events() const { return events_; }

  // Scales everything heard; 0 silences all. Negative or non-finite values are refused.
  void setListenerVolume(float volume);
  float listenerVolume() const { return listenerVolume_; }
  // Pauses every source (their playback clocks stop) and resumes them where they were.
  void setPaused(bool paused);
  bool paused() const { return paused_; }

  AudioListener* activeListener() const;
  // The gain a source is heard at right now: 0 when it is not playing, paused, or unheard.
  float audibleGain(const AudioSource& source) const;
  // Clip length in seconds; nullopt when the clip is missing or unreadable (logged once).
  std::optional<double> clipDuration(std::string_view clip);

  // ---- Called by AudioSource and AudioListener ----
  void play(AudioSource& source);
  void stop(AudioSource& source);
  bool isPlaying(const AudioSource& source) const;
  // Brings a source's playhead up to now (before its loop or pitch changes).
  void settle(AudioSource& source);
  void listenerEnabled(AudioListener& listener);
  void listenerDisabled(AudioListener& listener);

  void onRender(World& world) override;
  void onComponentRemoved(World& world, Component& component) override;

 private:
  struct LoadedClip {
    uint32_t buffer = 0;
    double duration = 0.0;
  };
  const LoadedClip* loadClip(const std::string& name);
  double clock() const;
  void advance(AudioSource& source) const;
  double playheadNow(const AudioSource& source) const;
  void record(const AudioSource& source, const char* event);
  audio::VoiceParams voiceParams(const AudioSource& source) const;
  void pushListener();

  World& world_;
  std::unique_ptr<audio::AudioBackend> backend_;
  std::map<std::string, std::optional<LoadedClip>, std::less<>> clips_;  // nullopt: missing or bad
  std::vector<Ref<AudioSource>> voiced_;     // sources that own a backend voice
  std::vector<Ref<AudioListener>> listeners_;  // enabled, in the order they were enabled
  std::deque<AudioEvent> events_;
  float listenerVolume_ = 1.0f;
  bool paused_ = false;
  double pausedAt_ = 0.0;     // real time when the pause began
  double pausedTotal_ = 0.0;  // real seconds spent paused
  bool warnedNoListener_ = false;
};

// Registers AudioSource and AudioListener.
void registerAudioTypes(TypeRegistry& types);

}  // namespace tw
