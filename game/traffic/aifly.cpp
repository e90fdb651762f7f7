/*
 * Flies an object straight ahead and sends it back to its recorded start when it touches an end
 * volume.
 */
#include "game/traffic/aifly.h"

#include "game/state/vocabulary.h"
#include "runtime/anim/animation.h"
#include "runtime/core/reflection.h"
#include "runtime/physics/collider.h"

namespace tw::game {

void AIFLY::onStart() {
  abc = transform().position();
  if (Animation* anim = object().getComponent<Animation>()) {
    if (AnimationState* s = anim->state(kClip)) s->setSpeed(1.0f);
    anim->play(kClip);
  }
}

// Scaled by frame time, so speed is independent of frame rate: a 0.02 s frame moves it 0.14 m.
void AIFLY::onFrame() { transform().setPosition(transform().position() + transform().forward() * (kSpeed * time().delta())); }

void AIFLY::onTriggerEnter(Collider& other) {
  // Only the position is restored; the heading stays.
  if (other.object().compareTag(tags::kEnd)) transform().setPosition(abc);
}

void registerAiFlyType(TypeRegistry& types) { types.add<AIFLY>("AIFLY").field("abc", &AIFLY::abc).unit("m"); }

}  // namespace tw::game
