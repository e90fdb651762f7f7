/*
 * Keeps one playback state per clip name and turns its time into local transforms on the
 * component's object and its descendants. Setting a source or inline clips only marks the states
 * dirty; the next lookup or start rebuilds them. Starting a clip stops the others and binds its
 * tracks to objects, then advance() moves the time and writes the pose. The two halves meet in
 * poseDue_: starting, seeking and advancing set it, and writePose() clears it.
 */
#include "runtime/anim/animation.h"

#include <algorithm>
#include <cmath>

#include "runtime/anim/animation_field.h"
#include "runtime/anim/animation_system.h"
#include "runtime/core/reflection.h"
#include "runtime/core/world.h"

namespace tw {

void AnimationState::setTime(float seconds) {
  // std::clamp would let NaN through, and the key search cannot place a NaN time.
  if (!std::isfinite(seconds)) return;
  time_ = std::clamp(seconds, 0.0f, clip_->length);
  poseDue_ = true;
}

void AnimationState::setSpeed(float speed) {
  if (std::isfinite(speed)) speed_ = speed;
}

void Animation::setSource(AssetName<AnimationFileAsset> source) {
  source_ = std::move(source);
  statesDirty_ = true;
}

void Animation::setInlineClips(std::vector<AnimationClipPtr> clips) {
  inline_ = std::move(clips);
  statesDirty_ = true;
}

void Animation::ensureStates() {
  if (!statesDirty_) return;
  // Cleared before loading, so a failed source is not tried again at every lookup; only new clips
  // or a new source cause a rebuild.
  statesDirty_ = false;
  // Destroys the old states, so pointers obtained from state() end here, along with their times
  // and speeds.
  states_.clear();
  std::vector<AnimationClipPtr> all;
  if (!source_.empty()) {
    AnimationSystem* system = world().system<AnimationSystem>();
    if (const auto* file = system ? system->clipFile(source_.name) : nullptr) all = *file;
    if (!system) world().log().warning(object().path() + ": Animation.source needs an AnimationSystem in the world");
  }
  // Inline clips come after those of the file, so on a shared name the inline clip wins.
  all.insert(all.end(), inline_.begin(), inline_.end());
  for (const AnimationClipPtr& c : all) {
    if (!c) continue;
    auto same = std::find_if(states_.begin(), states_.end(), [&](const auto& s) { return s->name() == c->name; });
    if (same != states_.end()) {
      world().log().warning(object().path() + ": Animation has two clips named '" + c->name + "'; the later one is used");
      states_.erase(same);
    }
    auto s = std::make_unique<AnimationState>();
    s->clip_ = c;
    s->speed_ = c->speed;
    states_.push_back(std::move(s));
  }
}

AnimationState* Animation::state(std::string_view name) {
  ensureStates();
  for (auto& s : states_)
    if (s->name() == name) return s.get();
  return nullptr;
}

std::vector<std::string> Animation::clipNames() {
  ensureStates();
  std::vector<std::string> out;
  for (auto& s : states_) out.push_back(s->name());
  return out;
}

AnimationState* Animation::start(std::string_view name, const char* verb) {
  AnimationState* s = state(name);
  if (!s) {
    world().log().warning(object().path() + ": Animation cannot " + verb + " '" + std::string(name) +
                          "': no such clip");
    return nullptr;
  }
  // Reached only once the name is found, so a failed start leaves the current clip playing.
  for (auto& other : states_) other->playing_ = false;
  s->playing_ = true;
  s->poseDue_ = true;
  // Binding again at each start picks up objects added or moved since the last one.
  bind(*s);
  return s;
}

bool Animation::play() { return play(clip); }

bool Animation::play(std::string_view name) {
  AnimationState* s = start(name, "play");
  if (s) s->time_ = s->speed_ < 0 ? s->length() : 0.0f;
  return s != nullptr;
}

// The time is kept, so resuming a non-looping clip that already ran to its end stops it again on
// the next advance.
bool Animation::resume(std::string_view name) { return start(name, "resume") != nullptr; }

void Animation::stop() {
  for (auto& s : states_) s->playing_ = false;
}

bool Animation::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->playing_; });
}

bool Animation::isPlaying(std::string_view name) const {
  return std::any_of(states_.begin(), states_.end(), [&](const auto& s) { return s->playing_ && s->name() == name; });
}

// Walks each path one name at a time: "Wings/Left" looks for Wings, then for Left below it, and an
// empty path stays on this object. A track without a target still gets an entry, because
// writePose() pairs targets and tracks by index. The warning appears only on the state's first
// binding.
void Animation::bind(AnimationState& s) {
  s.targets_.clear();
  for (const AnimationTrack& t : s.clip_->tracks) {
    Object* o = &object();
    std::size_t start = 0;
    while (o && start < t.path.size()) {
      std::size_t end = t.path.find('/', start);
      if (end == std::string::npos) end = t.path.size();
      o = o->findChild(std::string_view(t.path).substr(start, end - start));
      start = end + 1;
    }
    if (!o && !s.bound_)
      world().log().warning(object().path() + ": clip '" + s.name() + "' animates '" + t.path +
                            "', which is not below this object");
    s.targets_.emplace_back(o);
  }
  s.bound_ = true;
}

void Animation::writePose(AnimationState& s) {
  // setTime() can make a pose due on a clip that was never started and so has no targets yet.
  if (!s.bound_) bind(s);
  for (std::size_t i = 0; i < s.clip_->tracks.size(); ++i) {
    Object* o = s.targets_[i].get();
    if (!o) continue;
    const AnimationTrack& t = s.clip_->tracks[i];
    Transform& tr = o->transform();
    // An empty channel is skipped, which leaves that part of the transform alone and meets the
    // sampler's need for at least one key.
    if (!t.position.empty()) tr.setLocalPosition(t.positionAt(s.time_));
    if (!t.rotation.empty()) tr.setLocalRotation(t.rotationAt(s.time_));
    if (!t.scale.empty()) tr.setLocalScale(t.scaleAt(s.time_));
  }
  s.poseDue_ = false;
}

void Animation::advance(float dt) {
  for (auto& sp : states_) {
    AnimationState& s = *sp;
    if (s.playing_ && dt > 0) {
      const float length = s.length();
      float t = s.time_ + dt * s.speed_;
      if (s.loop() && length > 0) {
        // With length 2, a time of 2.1 wraps to 0.1. Running backwards, fmod keeps the sign, so
        // -0.1 needs the length added and becomes 1.9.
        t = std::fmod(t, length);
        if (t < 0) t += length;
      } else if (t >= length && s.speed_ > 0) {
        // A looping clip of length 0 also ends up here and stops, since it has nothing to wrap
        // around.
        t = length;
        s.playing_ = false;
      } else if (t <= 0 && s.speed_ < 0) {
        t = 0;
        s.playing_ = false;
      }
      s.time_ = std::clamp(t, 0.0f, length);
      s.poseDue_ = true;
    }
    // Outside the playing check, so a seek on a stopped clip still shows, while a held pose is not
    // written again every frame.
    if (s.poseDue_) writePose(s);
  }
}

void Animation::onEnable() {
  if (AnimationSystem* s = world().system<AnimationSystem>()) s->add(*this);
}

void Animation::onDisable() {
  if (AnimationSystem* s = world().system<AnimationSystem>()) s->remove(*this);
}

void Animation::onStart() {
  if (playAutomatically && !clip.empty()) play(clip);
}

void registerAnimationType(TypeRegistry& types) {
  types.add<Animation>("Animation")
      .field("clip", &Animation::clip)
      .field("playAutomatically", &Animation::playAutomatically)
      .property<AssetName<AnimationFileAsset>>(
          "source", [](const Animation& a) { return a.source(); },
          [](Animation& a, AssetName<AnimationFileAsset> s) { a.setSource(std::move(s)); })
      .property<std::vector<AnimationClipPtr>>(
          "clips", [](const Animation& a) { return a.inlineClips(); },
          [](Animation& a, std::vector<AnimationClipPtr> c) { a.setInlineClips(std::move(c)); });
}

}  // namespace tw
