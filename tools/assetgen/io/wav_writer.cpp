/*
 * Turns float samples into a mono 16-bit WAV image held in memory. to_pcm16 makes the integers
 * that a PcmSound carries, and encode_wav puts the RIFF header in front of them. The put_ helpers
 * append low byte first, so the result is the same on every host.
 */
#include "tools/assetgen/io/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace tw::assetgen {
namespace {

// A four-letter literal is five chars with its terminator, which is not copied.
void put_tag(std::vector<std::uint8_t>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

void put_u16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>((v >> shift) & 0xFF));
}

}  // namespace

std::vector<std::int16_t> to_pcm16(std::span<const float> samples) {
  std::vector<std::int16_t> pcm;
  pcm.reserve(samples.size());
  for (float s : samples) {
    // NaN would make lround undefined; treat it as silence.
    const float clean = std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f);
    // Scaling by 32767 keeps both ends symmetric: 1.0 gives 32767, -1.0 gives -32767, and 0.5
    // gives 16383.5, which rounds to 16384.
    const long v = std::lround(clean * 32767.0f);
    pcm.push_back(static_cast<std::int16_t>(v));
  }
  return pcm;
}

Result<std::vector<std::uint8_t>> encode_wav(const PcmSound& sound) {
  using R = Result<std::vector<std::uint8_t>>;
  constexpr std::uint16_t kChannels = 1;
  constexpr std::uint16_t kBytesPerSample = 2;
  constexpr std::uint32_t kHeaderAfterRiffSize = 36;  // "WAVE" + fmt chunk + data chunk header
  if (sound.sample_rate == 0) return R::failed("encode wav", "sample_rate is 0");
  // Counted in 64 bits so that the limit check sees the true size before it is narrowed.
  const std::uint64_t data_bytes = static_cast<std::uint64_t>(sound.samples.size()) * kBytesPerSample;
  if (data_bytes + kHeaderAfterRiffSize > std::numeric_limits<std::uint32_t>::max())
    return R::failed("encode wav", std::to_string(sound.samples.size()) + " samples exceed the 32-bit RIFF size");
  const auto data_size = static_cast<std::uint32_t>(data_bytes);

  std::vector<std::uint8_t> out;
  out.reserve(44 + data_size);
  put_tag(out, "RIFF");
  put_u32(out, kHeaderAfterRiffSize + data_size);
  put_tag(out, "WAVE");
  put_tag(out, "fmt ");
  put_u32(out, 16);  // PCM fmt chunk size
  put_u16(out, 1);   // PCM
  put_u16(out, kChannels);
  put_u32(out, sound.sample_rate);
  // Bytes per second: 44100 Hz gives 88200.
  put_u32(out, sound.sample_rate * kChannels * kBytesPerSample);
  put_u16(out, kChannels * kBytesPerSample);
  put_u16(out, 16);
  put_tag(out, "data");
  put_u32(out, data_size);
  // The cast keeps the bit pattern: -2 becomes 0xFFFE and is stored as FE FF.
  for (std::int16_t s : sound.samples) put_u16(out, static_cast<std::uint16_t>(s));
  return R(std::move(out));
}

}  // namespace tw::assetgen
