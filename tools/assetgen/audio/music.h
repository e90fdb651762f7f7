#pragma once
// The two music loops. Both are exactly four bars long and loop without a seam: notes that ring
// past the loop point are rendered into its start.
#include "tools/assetgen/audio/signal.h"

namespace tw::assetgen {

constexpr int kMusicRate = 22050;

Sound make_menu_music();   // relaxed, 120 BPM, C major
Sound make_level_music();  // driving, 128 BPM, A minor

}  // namespace tw::assetgen
