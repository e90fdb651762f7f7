/*
 * Turns the bytes of a WAV file into interleaved 16-bit samples. readWavFile() loads the file with
 * a size limit and hands the bytes to readWav(), which checks the header, walks the chunks to find
 * the format and the data, and decodes only after both have passed their checks. The byte helpers
 * do no bounds checks, so the callers test the length first.
 */
#include "runtime/audio/wav_reader.h"

#include <iterator>
#include <optional>

#include "runtime/core/bounded_file.h"

namespace tw::audio {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr int kMaxSampleRate = 384000;

// Little-endian: bytes 0x44 0xAC give 0xAC44, or 44100. The caller must make sure that at + 1 is
// inside the span.
uint16_t u16(std::span<const uint8_t> b, std::size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
uint32_t u32(std::span<const uint8_t> b, std::size_t at) {
  // The bytes are widened before shifting, as a high byte of 0x80 or more would otherwise shift
  // into the sign bit of an int.
  return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
         (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
bool tagIs(std::span<const uint8_t> b, std::size_t at, const char* tag) {
  for (std::size_t i = 0; i < 4; ++i)
    if (b[at + i] != static_cast<uint8_t>(tag[i])) return false;
  return true;
}

struct Format {
  uint16_t tag, channels, blockAlign, bits;
  uint32_t sampleRate;
};

WavResult fail(std::string why) { return WavResult::failed("decode", std::move(why)); }

// Returns the first problem found, or an empty string when the format is accepted. After that,
// blockAlign is 2 or 4 and the sample rate fits an int.
std::string checkFormat(const Format& f) {
  if (f.tag != kFormatPcm) return "unsupported format " + std::to_string(f.tag) + " (only PCM, 1)";
  if (f.channels != 1 && f.channels != 2) return "unsupported channel count " + std::to_string(f.channels);
  if (f.bits != 16) return "unsupported sample size " + std::to_string(f.bits) + " bits (only 16)";
  if (f.sampleRate == 0 || f.sampleRate > kMaxSampleRate) return "bad sample rate " + std::to_string(f.sampleRate);
  if (f.blockAlign != f.channels * 2)
    return "block align " + std::to_string(f.blockAlign) + " does not match " + std::to_string(f.channels) +
           " channels of 16 bits";
  return {};
}

}  // namespace

WavResult readWav(std::span<const uint8_t> b) {
  if (b.size() < 12) return fail("too short for a RIFF header");
  if (!tagIs(b, 0, "RIFF")) return fail("not a RIFF file");
  if (!tagIs(b, 8, "WAVE")) return fail("RIFF file is not WAVE");
  // The RIFF size leaves out the first 8 bytes, the tag and the size itself. Bytes after riffEnd
  // are ignored.
  const uint64_t riffEnd = 8ull + u32(b, 4);
  if (riffEnd > b.size()) return fail("truncated: RIFF size says " + std::to_string(riffEnd) + " bytes, file has " +
                                      std::to_string(b.size()));

  std::optional<Format> format;
  std::optional<std::span<const uint8_t>> data;
  // Chunks are walked with 64-bit offsets so that no size in the file can wrap around.
  uint64_t at = 12;
  // Fewer than 8 bytes cannot hold a chunk header, so such a remainder ends the walk.
  while (at + 8 <= riffEnd) {
    const uint64_t size = u32(b, static_cast<std::size_t>(at) + 4);
    const uint64_t body = at + 8;
    if (body + size > riffEnd) return fail("truncated: a chunk runs past the end of the file");
    const std::size_t bodyAt = static_cast<std::size_t>(body);
    if (tagIs(b, static_cast<std::size_t>(at), "fmt ")) {
      // The fields read below reach up to byte 16 of the chunk; a longer chunk is accepted and its
      // rest ignored.
      if (size < 16) return fail("fmt chunk too small (" + std::to_string(size) + " bytes)");
      format = Format{u16(b, bodyAt), u16(b, bodyAt + 2), u16(b, bodyAt + 12), u16(b, bodyAt + 14), u32(b, bodyAt + 4)};
    } else if (tagIs(b, static_cast<std::size_t>(at), "data")) {
      // This is a view into the input, not a copy. If a chunk type occurs twice, the last one
      // counts.
      data = b.subspan(bodyAt, static_cast<std::size_t>(size));
    }
    // A 5-byte chunk at 12 has its body at 20 and the next chunk at 26. A missing pad byte at the
    // very end just ends the loop.
    at = body + size + (size & 1);  // chunks are padded to an even length
  }
  if (!format) return fail("no fmt chunk");
  // Checking after the walk lets the chunks come in either order, and rules out a zero blockAlign
  // before the division below.
  if (std::string err = checkFormat(*format); !err.empty()) return fail(err);
  if (!data) return fail("no data chunk");
  // Stereo frames take 4 bytes, so 10 bytes are refused; an empty data chunk passes and gives a
  // clip of zero length.
  if (data->size() % format->blockAlign != 0) return fail("data size is not a whole number of sample frames");

  PcmClip clip;
  clip.channels = format->channels;
  clip.sampleRate = static_cast<int>(format->sampleRate);
  clip.samples.resize(data->size() / 2);
  // The cast restores the sign: 0xFFFF becomes -1.
  for (std::size_t i = 0; i < clip.samples.size(); ++i) clip.samples[i] = static_cast<int16_t>(u16(*data, i * 2));
  return clip;
}

WavResult readWavFile(const std::filesystem::path& file) {
  const Result<std::string> text = readBoundedFile(file, kMediaFile);
  if (!text) return text.failure();
  const std::vector<uint8_t> bytes(text->begin(), text->end());
  WavResult r = readWav(bytes);
  // The step is kept and the path put in front, since readWav() does not know which file it was
  // given.
  if (!r.ok()) return WavResult::failed(r.failure().step, file.string() + ": " + r.failure().detail);
  return r;
}

}  // namespace tw::audio
