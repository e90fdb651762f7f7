#pragma once
// A keyframed animation of local transforms on an object's descendants.
//
// Clip JSON (a file content/anims/NAME.json holds {"clips": [CLIP, ...]}; an Animation's
// "clips" field holds [CLIP, ...] inline):
//   { "name": "Take 001", "length": 2.0, "speed": 1.0, "loop": false,
//     "tracks": [ { "path": "Wings/Left",                     ("" is the animated object itself)
//                   "position": [[0, [0,0,0]], [2, [0,0.5,0]]],   [time s, [x,y,z]]
//                   "euler":    [[0, [0,0,0]], [2, [0,0,90]]],    degrees, or instead
//                   "rotation": [[0, [x,y,z,w]], ...],            quaternions
//                   "scale":    [[0, [1,1,1]], ...] } ] }
// "length" defaults to the last key; "speed" (default 1) and "loop" (default false) are the
// clip's starting settings. Positions and scales interpolate linearly, rotations by slerp along
// the shorter arc; before the first key and after the last a channel holds its end value.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/math/math.h"

namespace tw {

template <class V>
struct Keyframe {
  float time = 0.0f;
  V value{};
};

struct AnimationTrack {
  std::string path;
  std::vector<Keyframe<Vec3>> position;
  std::vector<Keyframe<Quat>> rotation;
  std::vector<Keyframe<Vec3>> scale;

  Vec3 positionAt(float t) const;
  Quat rotationAt(float t) const;
  Vec3 scaleAt(float t) const;
};

struct AnimationClip {
  std::string name;
  float length = 0.0f;
  float speed = 1.0f;
  bool loop = false;
  std::vector<AnimationTrack> tracks;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

struct [[nodiscard]] ClipResult {
  AnimationClipPtr clip;  // set when error is empty
  std::string error;      // names the clip, track and key at fault
  bool ok() const { return error.empty(); }
};

ClipResult parseAnimationClip(const nlohmann::json& j);
nlohmann::json animationClipToJson(const AnimationClip& clip);

struct [[nodiscard]] ClipFileResult {
  std::vector<AnimationClipPtr> clips;
  std::string error;
  bool ok() const { return error.empty(); }
};

ClipFileResult parseAnimationFile(const nlohmann::json& doc);

}  // namespace tw
