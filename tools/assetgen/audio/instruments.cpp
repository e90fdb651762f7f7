/*
 * Synthesises single notes and drum hits as float buffers. The pitched voices pass a function of
 * time to render, which samples it frame by frame, and shape it with gate over the held time plus
 * a release tail. The drums run their own loops because they carry a phase, a filter or the
 * previous noise value from frame to frame. Snare and hi-hat draw from the caller's Rng, so the
 * order of calls decides which noise each hit gets.
 */
#include "tools/assetgen/audio/instruments.h"

#include <algorithm>
#include <cmath>

namespace tw::assetgen {
namespace {

constexpr float kAttack = 0.004f;  // every voice ramps in, so no note starts with a click

// Linear attack, full level while held, exponential-looking release to exactly zero.
float gate(float t, float attack, float held, float release) {
  // held counts from the start of the note, so it includes the attack.
  if (t < attack) return t / attack;
  if (t < held) return 1.0f;
  const float r = (t - held) / release;
  // Squaring makes the release flatten as it lands: halfway through, the level is 0.25. Without
  // the cut at r = 1 the square would rise again.
  return r >= 1.0f ? 0.0f : (1.0f - r) * (1.0f - r);
}

// Suits voices whose value depends on time alone; each buffer is filled from t = 0.
template <typename Voice>
Sound render(int sample_rate, float seconds, Voice voice) {
  Sound s = silence(sample_rate, seconds);
  for (std::size_t i = 0; i < s.samples.size(); ++i) s.samples[i] = voice(s.seconds_at(i));
  return s;
}

// Sum of harmonics up to a safe distance below Nyquist, so no partial aliases.
template <typename Amplitude>
float harmonics(float hz, float t, int sample_rate, int count, Amplitude amplitude) {
  float sum = 0;
  // At 22050 Hz the limit is 9922.5 Hz, so a 1000 Hz note gets at most 9 harmonics, whatever count
  // asks for.
  for (int n = 1; n <= count && hz * n < sample_rate * 0.45f; ++n)
    sum += amplitude(n) * std::sin(kTau * hz * n * t);
  return sum;
}

}  // namespace

// Note 69 is 440 Hz and 12 steps double the pitch, so note 57 gives 220 Hz.
float midi_to_hz(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

Sound pad_note(int rate, float hz, float seconds) {
  constexpr float kRelease = 0.35f;
  return render(rate, seconds + kRelease, [=](float t) {
    const auto soft = [](int n) { return std::exp(-0.45f * n) / n; };
    // Two slightly detuned voices beat slowly, which keeps a held chord alive.
    const float v = harmonics(hz * 0.997f, t, rate, 8, soft) + harmonics(hz * 1.003f, t, rate, 8, soft);
    // The two sums differ by 0.6% in pitch, so at 220 Hz their fundamentals beat about 1.3 times a
    // second. Halving brings the pair back to the level of one voice.
    return 0.5f * v * gate(t, 0.12f, seconds, kRelease);
  });
}

Sound electric_piano_note(int rate, float hz, float seconds) {
  constexpr float kRelease = 0.08f;
  return render(rate, seconds + kRelease, [=](float t) {
    const float index = 1.8f * std::exp(-t / 0.25f);  // FM brightness fades as the note rings
    // The modulator runs at the note's own frequency, so the sidebands fall on multiples of hz and
    // the tone stays in tune.
    const float v = std::sin(kTau * hz * t + index * std::sin(kTau * hz * t));
    return v * std::exp(-t / 0.7f) * gate(t, 0.002f, seconds, kRelease);
  });
}

Sound round_bass_note(int rate, float hz, float seconds) {
  constexpr float kRelease = 0.05f;
  return render(rate, seconds + kRelease, [=](float t) {
    const float v = std::sin(kTau * hz * t) + 0.35f * std::sin(kTau * 2 * hz * t) + 0.1f * std::sin(kTau * 3 * hz * t);
    const float body = 0.75f + 0.25f * std::exp(-t / 0.08f);
    return v * body * gate(t, kAttack, seconds, kRelease);
  });
}

Sound pluck_note(int rate, float hz, float seconds, float brightness) {
  constexpr float kRelease = 0.04f;
  return render(rate, seconds + kRelease, [=](float t) {
    const float v = harmonics(hz, t, rate, 12, [=](int n) {
      // Partial n decays n times as fast as the first. A brightness of 2.5 makes each one last 2.5
      // times longer than 1.0 does; it must be above zero.
      return std::exp(-t * n * (6.0f / brightness)) / n;  // upper partials die first
    });
    return v * std::exp(-t / 0.35f) * gate(t, 0.002f, seconds, kRelease);
  });
}

Sound kick_drum(int rate) {
  Sound s = silence(rate, 0.4f);
  float phase = 0;
  for (std::size_t i = 0; i < s.samples.size(); ++i) {
    const float t = s.seconds_at(i);
    const float hz = 48.0f + 120.0f * std::exp(-t / 0.035f);  // the pitch drop is the punch
    // The phase is summed step by step because hz changes; multiplying the current hz by t would
    // give a different pitch sweep.
    phase += kTau * hz / static_cast<float>(rate);
    s.samples[i] = std::sin(phase) * std::exp(-t / 0.16f) * std::min(1.0f, t / 0.002f);
  }
  // At 0.4 s the decay is still about 0.08, so the fade takes it to zero. The start needs none,
  // having its own ramp above.
  fade_edges(s, 0, 0.03f);
  return s;
}

Sound snare_drum(int rate, Rng& rng) {
  Sound s = silence(rate, 0.25f);
  BandPass body;
  body.set(1900.0f, 0.7f, rate);
  for (std::size_t i = 0; i < s.samples.size(); ++i) {
    const float t = s.seconds_at(i);
    const float noise = body(rng.bipolar()) * std::exp(-t / 0.07f);
    const float tone = 0.5f * std::sin(kTau * 185.0f * t) * std::exp(-t / 0.04f);
    s.samples[i] = (noise * 1.4f + tone) * std::min(1.0f, t / kAttack);
  }
  fade_edges(s, 0, 0.03f);
  return s;
}

Sound hi_hat(int rate, Rng& rng, float seconds) {
  Sound s = silence(rate, seconds);
  float previous = 0;
  for (std::size_t i = 0; i < s.samples.size(); ++i) {
    const float t = s.seconds_at(i);
    const float white = rng.bipolar();
    const float high = white - previous;  // first difference: only the hiss is left
    previous = white;
    // The decay scales with the requested length, so a 0.07 s hat has a time constant of 0.021 s.
    s.samples[i] = 0.5f * high * std::exp(-t / (seconds * 0.3f)) * std::min(1.0f, t / 0.001f);
  }
  fade_edges(s, 0, seconds * 0.2f);
  return s;
}

}  // namespace tw::assetgen
