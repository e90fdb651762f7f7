/*
 * Keeps an image's fill within its range and registers both picture types, with the fill going
 * through its setter so registry writes are clamped too.
 */
#include "runtime/ui/ui_image.h"

#include <algorithm>
#include <cmath>

namespace tw {

// NaN is tested first because std::clamp would return it unchanged.
void UiImage::setFillAmount(float f) { fillAmount_ = std::isnan(f) ? 0.0f : std::clamp(f, 0.0f, 1.0f); }

void registerUiImageTypes(TypeRegistry& types) {
  types.add<UiRawImage>("UiRawImage")
      .field("texture", &UiRawImage::texture)
      .field("color", &UiRawImage::color)
      .field("mirrorWithLayout", &UiRawImage::mirrorWithLayout);
  types.add<UiImage>("UiImage")
      .field("texture", &UiImage::texture)
      .field("color", &UiImage::color)
      .property<float>(
          "fillAmount", [](const UiImage& i) { return i.fillAmount(); }, [](UiImage& i, float v) { i.setFillAmount(v); });
}

}  // namespace tw
