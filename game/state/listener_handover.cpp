/*
 * Moves the audio listener between objects, adding one to the target only if it has none.
 */
#include "game/state/listener_handover.h"

#include "game/state/vocabulary.h"
#include "runtime/audio/audio_listener.h"

namespace tw::game {

void moveListener(World& world, Object* from, Object* to) {
  if (!from) return;
  if (auto* listener = from->getComponent<AudioListener>()) {
    listener->setEnabled(false);
    world.destroy(*listener);
  }
  if (to && !to->getComponent<AudioListener>()) to->addComponent<AudioListener>();
}

void handListenerBack(World& world, Object& camera) {
  Object* forSound = world.find(names::kForSound);
  // Checked here because moveListener would strip the camera even without a target.
  if (!forSound) return;
  moveListener(world, &camera, forSound);
}

}  // namespace tw::game
