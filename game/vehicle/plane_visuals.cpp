/*
 * Switches the indicator picture and runs the wing clip forwards or backwards, doing nothing where
 * the reference is empty.
 */
#include "game/vehicle/plane_visuals.h"

#include "runtime/anim/animation.h"
#include "runtime/ui/ui_image.h"

namespace tw::game {

void setIndicatorTexture(const Ref<UiRawImage>& image, const TextureName& t) {
  if (UiRawImage* i = image.get()) i->texture = t;
}

bool indicatorShows(const Ref<UiRawImage>& image, const TextureName& t) {
  const UiRawImage* i = image.get();
  return i && i->texture == t;
}

void unfoldWings(const Ref<Animation>& anim, std::string_view clip) {
  Animation* a = anim.get();
  if (!a) return;
  // An earlier fold leaves the speed at -1, so it must be set back.
  if (AnimationState* s = a->state(clip)) s->setSpeed(1.0f);
  a->resume(clip);
}

void foldWings(const Ref<Animation>& anim, std::string_view clip) {
  Animation* a = anim.get();
  if (!a) return;
  if (AnimationState* s = a->state(clip)) {
    s->setSpeed(-1.0f);
    // Played backwards from time 0 the clip would have nothing left to run, so it is moved to its
    // end first.
    s->setTime(s->length());
  }
  a->resume(clip);
}

void foldWingsFromHere(const Ref<Animation>& anim, std::string_view clip) {
  Animation* a = anim.get();
  if (!a) return;
  // The time is left alone, so half-open wings close without first snapping fully open.
  if (AnimationState* s = a->state(clip)) s->setSpeed(-1.0f);
  a->resume(clip);
}

void playDefaultClip(const Ref<Animation>& anim) {
  if (Animation* a = anim.get()) a->play();
}

}  // namespace tw::game
