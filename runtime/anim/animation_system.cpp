/*
 * Loads clip files on first request and steps the registered animations each frame. Components add
 * and remove themselves as they are enabled and disabled; the list holds Refs, so an entry whose
 * component is gone is skipped.
 */
#include "runtime/anim/animation_system.h"

#include <algorithm>
#include <filesystem>

#include "runtime/anim/animation.h"
#include "runtime/core/asset_path.h"
#include "runtime/core/bounded_file.h"
#include "runtime/core/world.h"

namespace tw {

const std::vector<AnimationClipPtr>* AnimationSystem::clipFile(const std::string& name) {
  if (auto it = files_.find(name); it != files_.end()) return it->second ? &*it->second : nullptr;
  // The empty slot goes in before loading, so each early return below leaves a remembered failure
  // that the lookup above answers with nullptr.
  std::optional<std::vector<AnimationClipPtr>>& slot = files_[name];  // a failure is logged once
  const AssetPathResult where = assetPath(world_.config().contentDir, "anims", name, ".json");
  if (!where.ok()) {
    world_.log().error("animation: " + where.failure().detail);
    return nullptr;
  }
  const Result<std::string> text = readBoundedFile(*where, kContentFile);
  if (!text) {
    world_.log().error("animation: " + text.failure().detail);
    return nullptr;
  }
  // The false argument turns off exceptions; bad JSON gives a discarded value instead.
  const Json doc = Json::parse(*text, nullptr, false);
  if (doc.is_discarded()) {
    world_.log().error("animation: " + where->string() + ": not valid JSON");
    return nullptr;
  }
  ClipFileResult r = parseAnimationFile(doc);
  if (!r.ok()) {
    world_.log().error("animation: " + where->string() + ": " + r.error);
    return nullptr;
  }
  slot = std::move(r.clips);
  return &*slot;
}

void AnimationSystem::add(Animation& a) {
  // Prevents a second entry, which would advance the clip twice per frame.
  remove(a);
  animations_.emplace_back(&a);
}

void AnimationSystem::remove(Animation& a) {
  std::erase_if(animations_, [&](const Ref<Animation>& r) { return !r || r.get() == &a; });
}

void AnimationSystem::onAnimate(World& world) {
  const float dt = world.time().frameTime;  // scaled: time scale 0 freezes every clip
  for (std::size_t i = 0; i < animations_.size(); ++i)
    if (Animation* a = animations_[i].get(); a && a->isActiveAndEnabled()) a->advance(dt);
}

}  // namespace tw
