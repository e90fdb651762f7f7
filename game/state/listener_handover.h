#pragma once
// Moves the audio listener between the persistent sound object and a mode scene's camera.
#include "runtime/core/world.h"

namespace tw::game {

// When `from` exists: removes its audio listener and adds one to `to` (when `to` exists).
// The removed listener is disabled at once, so the two are never heard together.
void moveListener(World& world, Object* from, Object* to);

// The hand-back before a scene load: from `camera` to the object "forSound", when it exists.
void handListenerBack(World& world, Object& camera);

}  // namespace tw::game
