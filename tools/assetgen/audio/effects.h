#pragma once
// One-shot and looping sound effects, all at 22050 Hz and normalised below full scale.
#include "tools/assetgen/audio/signal.h"

namespace tw::assetgen {

constexpr int kEffectRate = 22050;

Sound make_click_bright();
Sound make_click_soft();
Sound make_checkpoint_chime();
Sound make_gun_shot();
Sound make_missile_launch();
Sound make_explosion();
// Exactly one second; loops without a seam.
Sound make_engine_idle_loop();

}  // namespace tw::assetgen
