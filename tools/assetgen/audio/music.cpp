/*
 * Composes the two loops by rendering notes and mixing them onto a grid of 16 beats. Each track
 * walks its four chords, placing pads, bass and a melodic pattern bar by bar, then lays drums over
 * the whole loop. Because place adds into a shared buffer, the gains only set the balance between
 * parts; finish fixes the overall peak and so must come last.
 */
#include "tools/assetgen/audio/music.h"

#include <array>

#include "tools/assetgen/audio/instruments.h"
#include "tools/assetgen/audio/loop_sequencer.h"
#include "tools/assetgen/rng.h"

namespace tw::assetgen {
namespace {

constexpr float kMusicPeak = 0.85f;
constexpr int kBars = 4;
constexpr int kBeatsPerBar = 4;

struct Chord {
  int root;                 // MIDI note of the bass root
  std::array<int, 4> tones;  // MIDI notes of the chord voicing
};

void add_drum_kit(LoopSequencer& seq, Rng& rng, bool driving) {
  const int rate = kMusicRate;
  const Sound kick = kick_drum(rate);
  for (int beat = 0; beat < kBars * kBeatsPerBar; ++beat) {
    // Beats count from zero, so even numbers are the first and third beats of a bar.
    const bool downbeat_or_three = beat % 2 == 0;
    if (driving || downbeat_or_three) seq.place(kick, static_cast<float>(beat), driving ? 0.9f : 0.75f);
    // Each snare is rendered anew so the hits differ in noise, while the kick uses no noise and is
    // rendered once. Snares draw from rng before the hats, so reordering the two loops changes the
    // sound of both.
    if (beat % 2 == 1) seq.place(snare_drum(rate, rng), static_cast<float>(beat), driving ? 0.55f : 0.3f);
  }
  // Beat 14.5 lies between the third and fourth beats of the last bar.
  if (!driving) seq.place(kick, 14.5f, 0.5f);  // a pickup into the loop point
  // Steps times step length is 16 beats either way: 64 sixteenths or 32 eighths.
  const int steps = kBars * kBeatsPerBar * (driving ? 4 : 2);
  const float step = driving ? 0.25f : 0.5f;
  for (int i = 0; i < steps; ++i) {
    // Both tests pick the point halfway through a beat: the third of four sixteenths or the second
    // of two eighths.
    const bool offbeat = driving ? (i % 4 == 2) : (i % 2 == 1);
    const float gain = offbeat ? (driving ? 0.35f : 0.22f) : (driving ? 0.16f : 0.12f);
    const float length = offbeat && driving ? 0.18f : 0.07f;
    seq.place(hi_hat(rate, rng, length), i * step, gain);
  }
}

}  // namespace

Sound make_menu_music() {
  // C - Am - F - G, one chord per bar.
  constexpr std::array<Chord, kBars> kChords{{
      {36, {60, 64, 67, 72}},
      {45, {57, 60, 64, 69}},
      {41, {57, 60, 65, 69}},
      {43, {55, 59, 62, 67}},
  }};
  // 16 beats at 120 BPM last 8 seconds.
  LoopSequencer seq(kMusicRate, 120.0f, kBars * kBeatsPerBar);
  const float beat = seq.beat_seconds();
  Rng rng(1001);
  // These are indexes into chord.tones, so they must stay within 0 to 3.
  constexpr std::array<int, 8> kArpeggio{0, 1, 2, 3, 2, 1, 2, 1};
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& chord = kChords[bar];
    const float bar_start = static_cast<float>(bar * kBeatsPerBar);
    // A pad lasts 1.8 s plus its 0.35 s release, 0.15 s more than the bar, so it overlaps the next
    // chord; the last bar's pad wraps into the first.
    for (int tone : chord.tones) seq.place(pad_note(kMusicRate, midi_to_hz(tone), beat * 3.6f), bar_start, 0.05f);
    seq.place(round_bass_note(kMusicRate, midi_to_hz(chord.root), beat * 1.4f), bar_start, 0.45f);
    seq.place(round_bass_note(kMusicRate, midi_to_hz(chord.root), beat * 0.4f), bar_start + 1.5f, 0.3f);
    // Seven semitones above the root is the fifth of the chord.
    seq.place(round_bass_note(kMusicRate, midi_to_hz(chord.root + 7), beat * 1.4f), bar_start + 2.0f, 0.4f);
    for (int i = 0; i < 8; ++i) {
      const int note = chord.tones[kArpeggio[i]] + 12;
      seq.place(electric_piano_note(kMusicRate, midi_to_hz(note), beat * 0.45f), bar_start + i * 0.5f, 0.12f);
    }
  }
  add_drum_kit(seq, rng, /*driving=*/false);
  return seq.finish(kMusicPeak);
}

Sound make_level_music() {
  // Am - F - C - G with a pumping eighth-note bass and sixteenth-note arpeggio.
  constexpr std::array<Chord, kBars> kChords{{
      {33, {57, 60, 64, 69}},
      {29, {53, 57, 60, 65}},
      {36, {55, 60, 64, 67}},
      {31, {55, 59, 62, 67}},
  }};
  // 16 beats at 128 BPM last 7.5 seconds.
  LoopSequencer seq(kMusicRate, 128.0f, kBars * kBeatsPerBar);
  const float beat = seq.beat_seconds();
  Rng rng(2002);
  constexpr std::array<int, 8> kBassOctaves{0, 0, 12, 0, 0, 12, 0, 12};
  constexpr std::array<int, 16> kLead{0, 2, 3, 2, 1, 2, 3, 2, 0, 2, 3, 2, 1, 3, 2, 3};
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& chord = kChords[bar];
    const float bar_start = static_cast<float>(bar * kBeatsPerBar);
    for (int tone : chord.tones) seq.place(pad_note(kMusicRate, midi_to_hz(tone), beat * 3.7f), bar_start, 0.03f);
    for (int i = 0; i < 8; ++i) {
      // The roots are written an octave below where they sound: 29 becomes 41, about 87 Hz.
      const int note = chord.root + 12 + kBassOctaves[i];
      seq.place(pluck_note(kMusicRate, midi_to_hz(note), beat * 0.4f, 1.0f), bar_start + i * 0.5f, 0.45f);
    }
    for (int i = 0; i < 16; ++i) {
      const int note = chord.tones[kLead[i]] + 12;
      const float accent = i % 4 == 0 ? 1.0f : 0.7f;
      // The same voice serves bass and lead; the higher brightness keeps the lead's upper partials
      // ringing longer. The accent falls on each beat.
      seq.place(pluck_note(kMusicRate, midi_to_hz(note), beat * 0.2f, 2.5f), bar_start + i * 0.25f, 0.13f * accent);
    }
  }
  add_drum_kit(seq, rng, /*driving=*/true);
  return seq.finish(kMusicPeak);
}

}  // namespace tw::assetgen
