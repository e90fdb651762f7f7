#pragma once
// Minimal RIFF/WAVE encoder: 16-bit PCM, mono, the only format the game's sounds use.
#include <cstdint>
#include <span>
#include <vector>

#include "runtime/core/result.h"

namespace tw::assetgen {

struct PcmSound {
  std::uint32_t sample_rate = 0;
  std::vector<std::int16_t> samples;
};

// Converts [-1, 1] floats to 16-bit with rounding; values outside are clamped, never wrapped.
std::vector<std::int16_t> to_pcm16(std::span<const float> samples);

// The whole file: 44-byte header followed by little-endian samples. Fails on a zero rate or a
// sound too long for the 32-bit RIFF sizes.
Result<std::vector<std::uint8_t>> encode_wav(const PcmSound& sound);

}  // namespace tw::assetgen
