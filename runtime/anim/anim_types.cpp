/*
 * Registers the animation component by forwarding to registerAnimationType().
 */
#include "runtime/anim/animation.h"
#include "runtime/anim/animation_system.h"

namespace tw {

void registerAnimTypes(TypeRegistry& types) { registerAnimationType(types); }

}  // namespace tw
