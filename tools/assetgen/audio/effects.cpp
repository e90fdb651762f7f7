#include "tools/assetgen/audio/effects.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/rng.h"

namespace tw::assetgen {
namespace {

constexpr float kPeak = 0.89f;  // -1 dBFS: headroom for the mixer and for rounding

void finish_one_shot(Sound& s, float fade_out) {
  normalize_peak(s, kPeak);
  fade_edges(s, 0.001f, fade_out);
}

float expdecay(float t, float tau) { return std::exp(-t / tau); }

}  // namespace

Sound make_click_bright() {
  Sound s = silence(kEffectRate, 0.04f);
  Rng rng(101);
  for (std::size_t i = 0; i < s.samples.size(); ++i) {
    const float t = s.seconds_at(i);
    const float tone = 0.7f * std::sin(kTau * 2400 * t) + 0.3f * std::sin(kTau * 3700 * t);
    s.samples[i] = tone * expdecay(t, 0.006f) + 0.35f * rng.bipolar() * expdecay(t, 0.0015f);
  }
  finish_one_shot(s, 0.01f);
  return s;
}

Sound make_click_soft() {
  // Lower and woody, with a falling pitch: clearly a different button from the bright tick.
  Sound s = silence(kEffectRate, 0.07f);
  float phase = 0;
  for (std::size_t i = 0; i < s.samples.size(); ++i) {
    const float t = s.seconds_at(i);
    phase += kTau * (700.0f + 500.0f * expdecay(t, 0.01f)) / kEffectRate;
    s.samples[i] = (std::sin(phase) + 0.25f * std::sin(2.7f * phase)) * expdecay(t, 0.014f);
  }
  finish_one_shot(s, 0.015f);
  return s;
}

Sound make_checkpoint_chime() {
  // Rising G major arpeggio of bell tones; the inharmonic partial gives the bell colour.
  Sound s = silence(kEffectRate, 0.6f);
  constexpr float kNotes[] = {783.99f, 987.77f, 1174.66f, 1567.98f};
  for (int n = 0; n < 4; ++n) {
    const float start = 0.065f * n;
    for (std::size_t i = s.frames(start); i < s.samples.size(); ++i) {
      const float t = s.seconds_at(i) - start;
      const float hz = kNotes[n];
      const float bell = std::sin(kTau * hz * t) + 0.3f * std::sin(kTau * hz * 2.0f * t) * expdecay(t, 0.08f) +
                         0.12f * std::sin(kTau * hz * 2.76f * t) * expdecay(t, 0.05f);
      const float level = 0.7f + 0.1f * n;  // the top note sings out
      s.samples[i] += level * bell * expdecay(t, 0.22f) * std::min(1.0f, t / 0.003f);
    }
  }
  finish_one_shot(s, 0.06f);
  return s;
}

Sound make_gun_shot() {
  Sound s = silence(kEffectRate, 0.25f);
  Rng rng(202);
  OnePole body;
  body.set_cutoff(1800, kEffectRate);
  float phase = 0;
  for (std::size_t i = 0; i < s.samples.size(); ++i) {
    const float t = s.seconds_at(i);
    const float white = rng.bipolar();
    const float crack = white * expdecay(t, 0.004f);
    const float blast = body(white) * 2.5f * expdecay(t, 0.045f);
    phase += kTau * (55.0f + 150.0f * expdecay(t, 0.025f)) / kEffectRate;
    const float thump = std::sin(phase) * expdecay(t, 0.06f);
    s.samples[i] = 0.5f * crack + blast + 0.9f * thump;
  }
  finish_one_shot(s, 0.04f);
  return s;
}

Sound make_missile_launch() {
  Sound s = silence(kEffectRate, 1.0f);
  Rng rng(303);
  BandPass whoosh;
  OnePole rumble;
  rumble.set_cutoff(180, kEffectRate);
  for (std::size_t i = 0; i < s.samples.size(); ++i) {
    const float t = s.seconds_at(i);
    const float white = rng.bipolar();
    // The band rises as the missile leaves, then falls a little as it recedes.
    const float centre = 500.0f + 2600.0f * std::sin(std::min(t / 0.7f, 1.0f) * kTau / 4) - 600.0f * std::max(0.0f, t - 0.7f);
    whoosh.set(centre, 1.8f, kEffectRate);
    const float body = whoosh(white);
    const float envelope = std::min(1.0f, t / 0.06f) * std::pow(1.0f - t, 1.3f);
    const float ignition = white * expdecay(t, 0.02f);
    s.samples[i] = body * envelope * 1.5f + rumble(white) * 4.0f * envelope + 0.6f * ignition;
  }
  finish_one_shot(s, 0.1f);
  return s;
}

Sound make_explosion() {
  Sound s = silence(kEffectRate, 1.5f);
  Rng rng(404);
  OnePole blast, rumble, rumble2;
  rumble.set_cutoff(90, kEffectRate);
  rumble2.set_cutoff(90, kEffectRate);
  float phase = 0;
  for (std::size_t i = 0; i < s.samples.size(); ++i) {
    const float t = s.seconds_at(i);
    const float white = rng.bipolar();
    // The cutoff closes as the blast dies: bright bang first, dark rumble after.
    blast.set_cutoff(150.0f + 3500.0f * expdecay(t, 0.18f), kEffectRate);
    const float bang = blast(white) * expdecay(t, 0.35f);
    const float low = rumble2(rumble(white)) * 18.0f * expdecay(t, 0.6f);
    phase += kTau * (30.0f + 25.0f * expdecay(t, 0.3f)) / kEffectRate;
    const float sub = std::sin(phase) * expdecay(t, 0.45f);
    const float crackle = (rng.unit() < 0.004f * expdecay(t, 0.3f)) ? rng.bipolar() * 0.8f : 0.0f;
    s.samples[i] = (1.2f * bang + low + 0.6f * sub + crackle) * std::min(1.0f, t / 0.003f);
  }
  finish_one_shot(s, 0.15f);
  return s;
}

Sound make_engine_idle_loop() {
  // Everything periodic is a whole number of cycles per second, so it repeats exactly after one
  // second; the noise is made seamless by rendering past the end and crossfading.
  constexpr float kFiring = 27.0f;  // firing pulses per second at idle
  const Sound length_reference = silence(kEffectRate, 1.0f);
  const std::size_t loop = length_reference.samples.size();
  Sound s = silence(kEffectRate, 1.2f);
  Rng rng(505);
  OnePole breath, breath2;
  breath.set_cutoff(500, kEffectRate);
  breath2.set_cutoff(500, kEffectRate);
  BandPass rattle;
  rattle.set(1600, 3.0f, kEffectRate);
  for (std::size_t i = 0; i < s.samples.size(); ++i) {
    const float t = s.seconds_at(i);
    // A smooth periodic bump per firing: a hard-edged pulse would click 27 times a second.
    const float pulse = std::pow(0.5f + 0.5f * std::cos(kTau * kFiring * t), 6.0f);
    // A slower cylinder-to-cylinder unevenness (9 Hz = 27/3) keeps it from sounding like a buzzer.
    const float unevenness = 0.8f + 0.2f * std::sin(kTau * 9.0f * t);
    float tone = 0;
    for (int n = 1; n <= 10; ++n)
      tone += std::sin(kTau * kFiring * n * t + 0.7f * n * n) / std::pow(static_cast<float>(n), 0.9f);
    const float white = rng.bipolar();
    const float exhaust = breath2(breath(white)) * 6.0f * pulse;
    s.samples[i] = (0.45f * tone * (0.6f + 0.4f * pulse) + exhaust + 0.12f * rattle(white)) * unevenness;
  }
  crossfade_loop(s, loop);
  remove_dc(s);  // the pulse modulating the harmonics leaves a small offset
  normalize_peak(s, 0.8f);
  return s;
}

}  // namespace tw::assetgen
