#pragma once
// What the audio system asks of an output: buffers holding clips, voices playing them, one
// listener. The system keeps the logical state (what plays, since when, events); a backend only
// renders it, so every backend behaves the same to the game and the console.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/core/result.h"
#include "runtime/math/math.h"

namespace tw::audio {

struct PcmClip;

using BufferId = uint32_t;  // 0: no buffer (silence)
using VoiceId = uint32_t;   // 0: no voice

struct VoiceParams {
  BufferId buffer = 0;
  float gain = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool spatial = false;
  Vec3 position{0.0f};  // world position, used when spatial
};

struct ListenerParams {
  float gain = 1.0f;
  Vec3 position{0.0f};
  Vec3 forward = math::kForward;
  Vec3 up = math::kUp;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual std::string_view name() const = 0;
  // Both name the backend call that failed.
  virtual Result<BufferId> createBuffer(const PcmClip& clip) = 0;
  virtual void destroyBuffer(BufferId buffer) = 0;
  virtual Result<VoiceId> createVoice() = 0;
  virtual void destroyVoice(VoiceId voice) = 0;
  virtual void setVoice(VoiceId voice, const VoiceParams& params) = 0;
  virtual void play(VoiceId voice) = 0;  // from the start
  virtual void stop(VoiceId voice) = 0;
  virtual void setPaused(bool paused) = 0;
  virtual void setListener(const ListenerParams& listener) = 0;
};

// Renders nothing; every call succeeds.
std::unique_ptr<AudioBackend> makeSilentBackend();

// The backend, or the step that failed ("open device", "create context", "make context
// current"), its detail naming the OpenAL call.
using BackendResult = Result<std::unique_ptr<AudioBackend>>;

// Opens an OpenAL output device; an empty name asks for the default device.
BackendResult openOpenAlBackend(const std::string& deviceName);

}  // namespace tw::audio
