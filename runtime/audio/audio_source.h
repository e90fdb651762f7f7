#pragma once
// A sound emitter on an object. It plays one clip (content/sounds/NAME.wav) through the
// world's AudioSystem; with no system present it stays silent and says so once.
//
// play() starts the clip from its beginning, also when it is already playing. stop() of a
// source that is not playing does nothing and records no event. A non-looping source stops by
// itself once its clip has played through (in real time, scaled by pitch); a missing clip
// counts as zero length. Disabling or removing a playing source stops it.
#include <cstdint>

#include "runtime/core/asset.h"
#include "runtime/core/component.h"

namespace tw {

class AudioSystem;
struct SoundAsset {};

class AudioSource : public Component {
 public:
  AssetName<SoundAsset> clip;
  float volume = 1.0f;      // 0..1
  bool playOnAwake = true;  // plays whenever the source becomes enabled
  bool spatial = false;     // positioned at its object; otherwise heard as if at the listener

  void play();
  void stop();
  bool isPlaying() const;

  // Through setters: what has played so far is settled at the old setting first.
  bool loop() const { return loop_; }
  void setLoop(bool loop);
  float pitch() const { return pitch_; }  // > 0; also speeds up playback
  void setPitch(float pitch);

  void onEnable() override;
  void onDisable() override;

 private:
  friend class AudioSystem;
  AudioSystem* system() const;

  bool loop_ = false;
  float pitch_ = 1.0f;
  uint32_t voice_ = 0;
  uint32_t buffer_ = 0;  // 0: silence
  mutable bool playing_ = false;  // cleared by the first look after the clip ran out
  bool voiceRunning_ = false;      // the backend was told to play and not yet to stop
  double duration_ = 0.0;   // of the clip being played, in clip seconds
  double playhead_ = 0.0;   // clip seconds played up to clockAt_
  double clockAt_ = 0.0;    // audio clock when playhead_ was last brought up to date
  mutable bool warnedNoSystem_ = false;
};

// Registers AudioSource with its fields and its Play and Stop handlers.
void registerAudioSourceType(TypeRegistry& types);

}  // namespace tw
