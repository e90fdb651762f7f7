#pragma once
// A component's every-frame lookup of an object by tag (the tank, a checkpoint colour): it asks
// the world again only after the hierarchy changed, and otherwise holds the answer, so it gives
// exactly what World::findWithTag would give in that frame.
#include <string>
#include <string_view>

#include "runtime/core/world.h"

namespace tw {

class TagLookup {
 public:
  explicit TagLookup(std::string_view tag = {}) : tag_(tag) {}

  Object* get(const World& world) {
    const uint64_t version = world.hierarchyVersion();
    if (!valid_ || version != version_) {
      found_ = world.findWithTag(tag_);
      version_ = version;
      valid_ = true;
    }
    return found_.get();
  }
  // Looks up another tag from now on.
  void setTag(std::string_view tag) {
    if (tag == tag_) return;
    tag_ = tag;
    valid_ = false;
  }
  const std::string& tag() const { return tag_; }

 private:
  std::string tag_;
  Ref<Object> found_;
  uint64_t version_ = 0;
  bool valid_ = false;
};

}  // namespace tw
