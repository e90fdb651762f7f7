// Output through OpenAL. Device and context are owned here and nowhere else; every buffer and
// source this backend made is freed before the context goes away.
#include <AL/al.h>
#include <AL/alc.h>

#include <set>

#include "runtime/audio/audio_backend.h"
#include "runtime/audio/wav_reader.h"

namespace tw::audio {
namespace {

struct DeviceCloser {
  void operator()(ALCdevice* d) const { alcCloseDevice(d); }
};
struct ContextDestroyer {
  void operator()(ALCcontext* c) const {
    // A context must not be current when it is destroyed, so it is detached first.
    if (alcGetCurrentContext() == c) alcMakeContextCurrent(nullptr);
    alcDestroyContext(c);
  }
};
using DevicePtr = std::unique_ptr<ALCdevice, DeviceCloser>;
using ContextPtr = std::unique_ptr<ALCcontext, ContextDestroyer>;

// Our space is left-handed with z forward; OpenAL's is right-handed with -z forward.
void toAl(Vec3 v, ALfloat* out) {
  // Flipping one axis changes the handedness: forward (0, 0, 1) becomes (0, 0, -1).
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

std::string alErrorText(ALenum e) {
  const ALchar* s = alGetString(e);
  return s ? s : "error " + std::to_string(e);
}

// Voices and buffers are OpenAL's own source and buffer names. The sets record which ones were
// made here, so calls with other ids, 0 included, are ignored. OpenAL calls act on the current
// context, which openOpenAlBackend() sets before constructing this.
class OpenAlBackend final : public AudioBackend {
 public:
  OpenAlBackend(DevicePtr device, ContextPtr context) : device_(std::move(device)), context_(std::move(context)) {}
  ~OpenAlBackend() override {
    // The deletions below act on the current context, so ours has to be that one.
    alcMakeContextCurrent(context_.get());
    // Sources go first, because OpenAL refuses to delete a buffer still attached to a source.
    for (ALuint s : sources_) alDeleteSources(1, &s);
    for (ALuint b : buffers_) alDeleteBuffers(1, &b);
    context_.reset();  // before the device it lives on
    device_.reset();
  }

  std::string_view name() const override { return "openal"; }

  Result<BufferId> createBuffer(const PcmClip& clip) override {
    // OpenAL holds an error until it is read; clearing it keeps an earlier call's error from being
    // blamed on this one.
    alGetError();
    ALuint b = 0;
    alGenBuffers(1, &b);
    if (ALenum e = alGetError(); e != AL_NO_ERROR) return Failure{"alGenBuffers", alErrorText(e)};
    const ALenum format = clip.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    // The size is in bytes: 1000 stereo frames are 2000 samples, or 4000 bytes. OpenAL copies
    // them, so the clip need not outlive this call.
    alBufferData(b, format, clip.samples.data(), static_cast<ALsizei>(clip.samples.size() * sizeof(int16_t)),
                 clip.sampleRate);
    if (ALenum e = alGetError(); e != AL_NO_ERROR) {
      // The buffer is not in buffers_ yet, so nothing else would free it.
      alDeleteBuffers(1, &b);
      return Failure{"alBufferData", alErrorText(e)};
    }
    buffers_.insert(b);
    return b;
  }

  void destroyBuffer(BufferId buffer) override {
    if (buffers_.erase(buffer)) alDeleteBuffers(1, &buffer);
  }

  Result<VoiceId> createVoice() override {
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    if (ALenum e = alGetError(); e != AL_NO_ERROR) return Failure{"alGenSources", alErrorText(e)};
    sources_.insert(s);
    return s;
  }

  void destroyVoice(VoiceId voice) override {
    if (!sources_.erase(voice)) return;
    alSourceStop(voice);
    alDeleteSources(1, &voice);
    // Otherwise resuming would try to play a deleted source.
    pausedVoices_.erase(voice);
  }

  void setVoice(VoiceId voice, const VoiceParams& p) override {
    if (!sources_.count(voice)) return;
    ALint current = 0;
    alGetSourcei(voice, AL_BUFFER, &current);
    // This runs each frame for playing voices, so an unchanged buffer is left alone and playback
    // goes on. Buffer 0 detaches the current one.
    if (static_cast<ALuint>(current) != p.buffer) {
      alSourceStop(voice);  // a buffer can only be swapped on a stopped source
      alSourcei(voice, AL_BUFFER, static_cast<ALint>(p.buffer));
    }
    alSourcef(voice, AL_GAIN, p.gain);
    alSourcef(voice, AL_PITCH, p.pitch);
    alSourcei(voice, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    // A non-spatial voice is placed relative to the listener at (0, 0, 0), so it stays there
    // however the listener moves.
    alSourcei(voice, AL_SOURCE_RELATIVE, p.spatial ? AL_FALSE : AL_TRUE);
    ALfloat pos[3] = {0, 0, 0};
    if (p.spatial) toAl(p.position, pos);
    alSourcefv(voice, AL_POSITION, pos);
  }

  void play(VoiceId voice) override {
    if (!sources_.count(voice)) return;
    alSourceRewind(voice);  // a paused source would otherwise resume mid-clip
    // A voice started during a pause is only noted here; setPaused(false) starts it from the
    // beginning.
    if (paused_)
      pausedVoices_.insert(voice);
    else
      alSourcePlay(voice);
  }

  void stop(VoiceId voice) override {
    if (!sources_.count(voice)) return;
    alSourceStop(voice);
    // A voice stopped during a pause must not start again on resume.
    pausedVoices_.erase(voice);
  }

  void setPaused(bool paused) override {
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) {
      for (ALuint s : sources_) {
        ALint state = 0;
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        // Only voices that are sounding are noted; finished or unstarted ones would otherwise
        // begin to play on resume.
        if (state == AL_PLAYING) {
          alSourcePause(s);
          pausedVoices_.insert(s);
        }
      }
    } else {
      // alSourcePlay continues a paused source where it was and starts a rewound one from its
      // beginning.
      for (ALuint s : pausedVoices_) alSourcePlay(s);
      pausedVoices_.clear();
    }
  }

  void setListener(const ListenerParams& l) override {
    alListenerf(AL_GAIN, l.gain);
    ALfloat pos[3];
    toAl(l.position, pos);
    alListenerfv(AL_POSITION, pos);
    ALfloat orientation[6];
    // OpenAL expects six floats here: the forward vector, then the up vector.
    toAl(l.forward, orientation);
    toAl(l.up, orientation + 3);
    alListenerfv(AL_ORIENTATION, orientation);
  }

 private:
  DevicePtr device_;
  ContextPtr context_;
  std::set<ALuint> buffers_, sources_, pausedVoices_;
  bool paused_ = false;
};

}  // namespace

// On an early return the owning pointers release what was opened. The context is declared after
// the device, so it is destroyed first, as closing the device requires.
BackendResult openOpenAlBackend(const std::string& deviceName) {
  DevicePtr device(alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str()));
  if (!device)
    return BackendResult::failed("open device", "alcOpenDevice(" +
                                                    (deviceName.empty() ? std::string("default") : deviceName) + ") failed");
  ContextPtr context(alcCreateContext(device.get(), nullptr));
  if (!context)
    return BackendResult::failed("create context",
                                 "alcCreateContext failed (ALC error " + std::to_string(alcGetError(device.get())) + ")");
  if (!alcMakeContextCurrent(context.get()))
    return BackendResult::failed("make context current", "alcMakeContextCurrent failed");
  return BackendResult(std::make_unique<OpenAlBackend>(std::move(device), std::move(context)));
}

}  // namespace tw::audio
