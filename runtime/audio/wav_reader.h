#pragma once
// A reader for the only sound format the game ships: RIFF/WAVE, 16-bit PCM, mono or stereo.
// Every size in the file is checked against the bytes actually there, so a damaged or hostile
// file comes back as an error naming what is wrong, never as a read past the end.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "runtime/core/result.h"

namespace tw::audio {

struct PcmClip {
  int channels = 0;
  int sampleRate = 0;
  std::vector<int16_t> samples;  // interleaved

  std::size_t frameCount() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
  double duration() const { return sampleRate > 0 ? static_cast<double>(frameCount()) / sampleRate : 0.0; }
};

// The clip, or the step that failed ("read" the file, "decode" its bytes) with what is wrong.
using WavResult = Result<PcmClip>;

WavResult readWav(std::span<const uint8_t> bytes);
WavResult readWavFile(const std::filesystem::path& file);

}  // namespace tw::audio
