// The backend for machines without a sound card and for headless runs: buffers and voices are
// plain numbers, nothing is rendered. The audio system's own clock still decides what plays.
#include "runtime/audio/audio_backend.h"

namespace tw::audio {
namespace {

class SilentBackend final : public AudioBackend {
 public:
  std::string_view name() const override { return "silent"; }
  Result<BufferId> createBuffer(const PcmClip&) override { return ++lastId_; }
  void destroyBuffer(BufferId) override {}
  Result<VoiceId> createVoice() override { return ++lastId_; }
  void destroyVoice(VoiceId) override {}
  void setVoice(VoiceId, const VoiceParams&) override {}
  void play(VoiceId) override {}
  void stop(VoiceId) override {}
  void setPaused(bool) override {}
  void setListener(const ListenerParams&) override {}

 private:
  uint32_t lastId_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> makeSilentBackend() { return std::make_unique<SilentBackend>(); }

}  // namespace tw::audio
