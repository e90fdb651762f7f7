#pragma once
// The frame-budget graph F2 shows over the game: the last frames as stacked bars, one colour per
// stage, with the 60 frames a second line, and the p50/p99 of each stage beside its colour.
#include "runtime/core/frame_timings.h"

namespace tw::app {

void drawPerfOverlay(const FrameTimings& timings, float uiScale);

}  // namespace tw::app
