#include "runtime/anim/animation.h"
#include "runtime/anim/animation_field.h"
#include "runtime/anim/animation_system.h"

namespace tw {

void registerAnimTypes(TypeRegistry& types) {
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
