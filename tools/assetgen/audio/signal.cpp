/*
 * Provides the buffer operations and filters used for synthesis. Buffers are edited in place, and
 * mixing does no limiting, so a sum may exceed full scale until normalize_peak rescales it. The
 * filters remember past samples, so each signal needs its own instance; retuning one mid-signal
 * keeps that memory.
 */
#include "tools/assetgen/audio/signal.h"

#include <algorithm>
#include <cmath>

namespace tw::assetgen {

Sound silence(int sample_rate, float seconds) {
  Sound s{sample_rate, {}};
  s.samples.assign(s.frames(seconds), 0.0f);
  return s;
}

// Frames are added one for one without resampling, so both sounds must share a sample rate.
void mix_into(Sound& target, const Sound& part, std::size_t at, float gain, bool wrap) {
  const std::size_t n = target.samples.size();
  if (n == 0) return;
  for (std::size_t i = 0; i < part.samples.size(); ++i) {
    std::size_t j = at + i;
    if (j >= n) {
      if (!wrap) break;
      // A modulo lets a part longer than the target wrap more than once: frame 25 of a 10-frame
      // loop lands on 5.
      j %= n;
    }
    target.samples[j] += part.samples[i] * gain;
  }
}

void normalize_peak(Sound& sound, float peak) {
  float largest = 0;
  for (float s : sound.samples) largest = std::max(largest, std::abs(s));
  // Silence would otherwise cause a division by zero.
  if (largest <= 0) return;
  const float scale = peak / largest;
  for (float& s : sound.samples) s *= scale;
}

void remove_dc(Sound& sound) {
  if (sound.samples.empty()) return;
  double sum = 0;
  for (float s : sound.samples) sum += s;
  const auto mean = static_cast<float>(sum / static_cast<double>(sound.samples.size()));
  for (float& s : sound.samples) s -= mean;
}

void fade_edges(Sound& sound, float fade_in_seconds, float fade_out_seconds) {
  const std::size_t n = sound.samples.size();
  const std::size_t in = std::min(n, sound.frames(fade_in_seconds));
  const std::size_t out = std::min(n, sound.frames(fade_out_seconds));
  // A zero-length fade skips the loop, so the division by in is never reached.
  for (std::size_t i = 0; i < in; ++i) sound.samples[i] *= static_cast<float>(i) / static_cast<float>(in);
  // The final frame reaches exactly zero.
  for (std::size_t i = 0; i < out; ++i)
    sound.samples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

void crossfade_loop(Sound& sound, std::size_t loop_frames) {
  std::vector<float>& s = sound.samples;
  if (s.size() <= loop_frames) return;
  // The cap keeps writes out of the tail still to be read. A 1.2 s rendering of a 1 s loop at
  // 22050 Hz overlaps by 4410 frames.
  const std::size_t overlap = std::min(s.size() - loop_frames, loop_frames);
  for (std::size_t i = 0; i < overlap; ++i) {
    // Equal-power curve: the two parts are unrelated (noise), so their powers add.
    const float t = static_cast<float>(i) / static_cast<float>(overlap);
    const float keep_tail = std::cos(t * kTau / 4), keep_head = std::sin(t * kTau / 4);
    s[i] = s[loop_frames + i] * keep_tail + s[i] * keep_head;
  }
  s.resize(loop_frames);
}

void OnePole::set_cutoff(float hz, int sample_rate) {
  a_ = 1.0f - std::exp(-kTau * hz / static_cast<float>(sample_rate));
}

void BandPass::set(float centre_hz, float q, int sample_rate) {
  // Limiting the centre to a fifth of the rate holds f_ to about 1.18, as this filter form becomes
  // unstable when f_ grows large.
  f_ = 2.0f * std::sin(kTau / 2 * std::min(centre_hz, sample_rate * 0.2f) / static_cast<float>(sample_rate));
  damping_ = 1.0f / std::max(q, 0.5f);
}

float BandPass::operator()(float x) {
  const float high = x - low_ - damping_ * band_;
  band_ += f_ * high;
  low_ += f_ * band_;
  return band_;
}

}  // namespace tw::assetgen
