#pragma once
// Advances every enabled Animation in the animation step of the frame, and keeps clip files
// (content/anims/NAME.json) loaded once per world.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/anim/animation_clip.h"
#include "runtime/core/ref.h"
#include "runtime/core/world_system.h"

namespace tw {

class Animation;
class TypeRegistry;

class AnimationSystem : public WorldSystem {
 public:
  explicit AnimationSystem(World& world) : world_(world) {}

  // The clips of a file; nullptr when it is missing or bad (logged once).
  const std::vector<AnimationClipPtr>* clipFile(const std::string& name);

  void add(Animation& animation);
  void remove(Animation& animation);

  void onAnimate(World& world) override;

 private:
  World& world_;
  std::map<std::string, std::optional<std::vector<AnimationClipPtr>>, std::less<>> files_;
  std::vector<Ref<Animation>> animations_;
};

// Registers Animation with its fields: clip, playAutomatically, source, clips.
void registerAnimTypes(TypeRegistry& types);

}  // namespace tw
