#pragma once
// Pictures on the HUD: a raw image shows a whole texture (star pictures, the plane indicator);
// an image can also be partly filled from the left (a loading bar).
#include "runtime/core/world.h"
#include "runtime/ui/texture_name.h"

namespace tw {

class UiRawImage : public Component {
 public:
  TextureName texture;  // empty: a plain rectangle of `color`
  Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  // A picture that points somewhere (an arrow): drawn flipped where the layout is mirrored.
  bool mirrorWithLayout = false;
};

class UiImage : public Component {
 public:
  TextureName texture;
  Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};

  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1; a NaN reads as empty rather than poisoning the draw.
  void setFillAmount(float f);

 private:
  float fillAmount_ = 1.0f;
};

void registerUiImageTypes(TypeRegistry& types);

}  // namespace tw
