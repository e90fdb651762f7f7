#pragma once
// Object paths of the console:
//   /Root/Child               names from a root of the active or the persistent scene
//   tag:T  name:N             the first active object with that tag or name
//   type:Component            the first active object with a component of that type
//   handler:Comp.Method(7)    the active button bound to that handler (and argument)
// and any of these followed by @Component.field (repeatable) to follow a reference field.
#include <string>
#include <string_view>

#include "runtime/core/result.h"
#include "runtime/core/world.h"

namespace tw::console {

// The object, or the "find object" step failed with why nothing was found.
using PathResult = tw::Result<Object*>;

PathResult resolvePath(World& world, std::string_view path);

class WorldResolver : public RefResolver {
 public:
  explicit WorldResolver(World& world) : world_(world) {}
  Object* resolveObject(std::string_view path) const override {
    const PathResult found = resolvePath(world_, path);
    return found ? *found : nullptr;
  }

 private:
  World& world_;
};

}  // namespace tw::console
