#pragma once
// Plays keyframed clips on an object's descendants. The AnimationSystem advances the playing
// clip by the scaled frame time (time scale 0 freezes it) and writes the local transforms.
//
// play(name) restarts a clip from its start: time 0 for speed >= 0, its length for speed < 0.
// resume(name) plays on from the current time. Starting a clip stops this component's other
// clips. A clip that reaches its end (or its start, running backwards) stops and holds its last
// pose, unless it loops. stop() also holds the pose.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/anim/animation_clip.h"
#include "runtime/core/asset.h"
#include "runtime/core/component.h"

namespace tw {

struct AnimationFileAsset {};

// One clip's playback on one Animation.
class AnimationState {
 public:
  const std::string& name() const { return clip_->name; }
  float length() const { return clip_->length; }
  bool loop() const { return clip_->loop; }
  float time() const { return time_; }
  // Clamped to [0, length]; the pose follows at the next animation step, playing or not.
  void setTime(float seconds);
  float speed() const { return speed_; }
  void setSpeed(float speed);  // negative plays backwards; non-finite values are ignored
  bool isPlaying() const { return playing_; }

 private:
  friend class Animation;
  AnimationClipPtr clip_;
  float time_ = 0.0f;
  float speed_ = 1.0f;
  bool playing_ = false;
  bool poseDue_ = false;  // the pose at time_ has not been written yet
  bool bound_ = false;
  std::vector<Ref<Object>> targets_;  // per track; empty when its path found nothing
};

class Animation : public Component {
 public:
  std::string clip;               // the default clip
  bool playAutomatically = true;  // plays `clip` on start

  // Clip sources: a file content/anims/NAME.json and clips written inline (scene files).
  const AssetName<AnimationFileAsset>& source() const { return source_; }
  void setSource(AssetName<AnimationFileAsset> source);
  const std::vector<AnimationClipPtr>& inlineClips() const { return inline_; }
  void setInlineClips(std::vector<AnimationClipPtr> clips);

  bool play();  // the default clip
  bool play(std::string_view name);
  bool resume(std::string_view name);
  void stop();
  bool isPlaying() const;
  bool isPlaying(std::string_view name) const;
  AnimationState* state(std::string_view name);
  std::vector<std::string> clipNames();

  // Called by the AnimationSystem with the scaled frame time.
  void advance(float dt);

  void onEnable() override;
  void onDisable() override;
  void onStart() override;

 private:
  void ensureStates();
  AnimationState* start(std::string_view name, const char* verb);
  void bind(AnimationState& s);
  void writePose(AnimationState& s);

  AssetName<AnimationFileAsset> source_;
  std::vector<AnimationClipPtr> inline_;
  std::vector<std::unique_ptr<AnimationState>> states_;
  bool statesDirty_ = true;
};

// Registers Animation with its fields: clip, playAutomatically, source, clips.
void registerAnimationType(TypeRegistry& types);

}  // namespace tw
