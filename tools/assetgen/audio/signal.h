#pragma once
// Small sound-building blocks: buffers of float samples in [-1, 1] at a known rate.
#include <cstddef>
#include <numbers>
#include <vector>

namespace tw::assetgen {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

struct Sound {
  int sample_rate = 22050;
  std::vector<float> samples;

  std::size_t frames(float seconds) const { return static_cast<std::size_t>(seconds * sample_rate + 0.5f); }
  float seconds_at(std::size_t i) const { return static_cast<float>(i) / static_cast<float>(sample_rate); }
};

Sound silence(int sample_rate, float seconds);

// Adds `part` into `target` starting at frame `at`. With wrap, anything past the end continues
// at the start: how a loop is rendered so notes ringing over the loop point stay seamless.
void mix_into(Sound& target, const Sound& part, std::size_t at, float gain, bool wrap);

// Scales so the largest magnitude equals peak (no-op on silence).
void normalize_peak(Sound& sound, float peak);

// Subtracts the mean. Over a whole loop the mean is exact, so this keeps the loop seamless.
void remove_dc(Sound& sound);

// Short linear ramps at both ends so one-shot sounds start and stop at zero without a click.
void fade_edges(Sound& sound, float fade_in_seconds, float fade_out_seconds);

// Turns a rendering longer than loop_frames into a loop of exactly loop_frames: the overhang is
// crossfaded over the start, so the last frame is followed by what was rendered right after it.
void crossfade_loop(Sound& sound, std::size_t loop_frames);

// One-pole low-pass; cheap smoothing for noise and envelopes.
class OnePole {
 public:
  void set_cutoff(float hz, int sample_rate);
  float operator()(float x) { return z_ += a_ * (x - z_); }

 private:
  float a_ = 1, z_ = 0;
};

// Two-pole resonant band-pass (state-variable), for whooshes and snares.
class BandPass {
 public:
  void set(float centre_hz, float q, int sample_rate);
  float operator()(float x);
  float low() const { return low_; }

 private:
  float f_ = 0, damping_ = 1, low_ = 0, band_ = 0;
};

}  // namespace tw::assetgen
