#pragma once
// Note and drum voices for the music loops. Each returns one rendered note including its release
// tail; the sequencer places and mixes them.
#include "tools/assetgen/audio/signal.h"
#include "tools/assetgen/rng.h"

namespace tw::assetgen {

float midi_to_hz(int note);

Sound pad_note(int sample_rate, float hz, float seconds);
Sound electric_piano_note(int sample_rate, float hz, float seconds);
Sound round_bass_note(int sample_rate, float hz, float seconds);
// Bright at the attack and darker as it rings, like a closing filter.
Sound pluck_note(int sample_rate, float hz, float seconds, float brightness);

Sound kick_drum(int sample_rate);
Sound snare_drum(int sample_rate, Rng& rng);
Sound hi_hat(int sample_rate, Rng& rng, float seconds);

}  // namespace tw::assetgen
