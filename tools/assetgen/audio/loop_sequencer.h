#pragma once
// Places voices on a beat grid inside a loop of whole bars.
#include <cmath>

#include "tools/assetgen/audio/signal.h"

namespace tw::assetgen {

class LoopSequencer {
 public:
  LoopSequencer(int sample_rate, float bpm, int beats)
      : beat_seconds_(60.0f / bpm), loop_(silence(sample_rate, beats * 60.0f / bpm)) {}

  float beat_seconds() const { return beat_seconds_; }

  // beat may be fractional (0.5 = the "and" of the first beat).
  void place(const Sound& voice, float beat, float gain) {
    const auto at = static_cast<std::size_t>(std::lround(beat * beat_seconds_ * loop_.sample_rate));
    mix_into(loop_, voice, at, gain, /*wrap=*/true);
  }

  Sound finish(float peak) {
    normalize_peak(loop_, peak);
    return loop_;
  }

 private:
  float beat_seconds_;
  Sound loop_;
};

}  // namespace tw::assetgen
