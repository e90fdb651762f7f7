#pragma once
// The plane indicator and the wing clip, as the tank's flight controller uses them.
#include <string_view>

#include "runtime/core/world.h"
#include "runtime/ui/texture_name.h"

namespace tw {
class UiRawImage;
class Animation;
}  // namespace tw

namespace tw::game {

using tw::TextureName;

// Shows `t` on the indicator image, if there is one.
void setIndicatorTexture(const Ref<UiRawImage>& image, const TextureName& t);
// Whether the indicator currently shows `t` (the in-level buttons test for the red picture).
bool indicatorShows(const Ref<UiRawImage>& image, const TextureName& t);

// Wings out: the clip at speed 1, played from its current position.
void unfoldWings(const Ref<Animation>& anim, std::string_view clip);
// Wings in: the clip at speed -1 from its end.
void foldWings(const Ref<Animation>& anim, std::string_view clip);
// Wings in after a landing: speed -1, played from its current position.
void foldWingsFromHere(const Ref<Animation>& anim, std::string_view clip);
// The default clip, played from its start.
void playDefaultClip(const Ref<Animation>& anim);

}  // namespace tw::game
