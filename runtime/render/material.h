#pragma once
// How a surface looks: a colour, an optional texture by name, and how light treats it.
#include "runtime/core/asset.h"
#include "runtime/math/math.h"

namespace tw {

// The asset kind of textures: content/textures/NAME.png.
struct TextureAsset;
using TextureName = AssetName<TextureAsset>;

struct Material {
  Vec4 color{1.0f};            // linear RGBA, 0..1; alpha is used only when `transparent`
  TextureName texture;         // empty: plain colour; missing file: a magenta/white checker
  float textureTile = 0.0f;    // metres per texture repeat along a face; 0: the shape's own coordinates
  bool transparent = false;    // blended after the opaque pass, no depth writes, no shadow
  bool unlit = false;          // ignores lights and shadows (signs, effects); fog still applies
  Vec4 emissive{0, 0, 0, 0};   // rgb added after lighting (lamps, glowing parts); alpha unused

  bool operator==(const Material&) const = default;
};

}  // namespace tw
