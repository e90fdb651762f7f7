#pragma once
// Lets scene files write animation clips inline, in the format of animation_clip.h.
#include "runtime/anim/animation_clip.h"
#include "runtime/core/reflection.h"

namespace tw {

template <>
struct FieldCodec<AnimationClipPtr> {
  static constexpr const char* name = "animation clip";
  static Json encode(const AnimationClipPtr& c) { return c ? animationClipToJson(*c) : Json(nullptr); }
  static std::string decode(const Json& j, AnimationClipPtr& c, const RefResolver&) {
    ClipResult r = parseAnimationClip(j);
    if (!r.ok()) return r.error;
    c = std::move(r.clip);
    return {};
  }
  static void copy(const AnimationClipPtr& a, AnimationClipPtr& b, const RefRemap&) { b = a; }  // clips are immutable
};

}  // namespace tw
