#pragma once
// Textures by name (content/textures/NAME.png). The renderer owns the pixels; the UI holds only
// the name and asks the renderer for a draw handle when it builds its draw lists.
#include "runtime/core/asset.h"

namespace tw {

struct TextureAsset;
using TextureName = AssetName<TextureAsset>;

}  // namespace tw
