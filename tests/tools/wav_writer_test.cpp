/*
 * Checks the bytes that encode_wav produces and the float-to-integer conversion in to_pcm16. The
 * helpers read little-endian numbers and four-character tags at fixed offsets, so the header is
 * compared field by field without a decoder. They do no bounds checking, so a test has to
 * establish the buffer size before using them.
 */
#include "tools/assetgen/io/wav_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace tw::assetgen {
namespace {

// The top byte is widened to unsigned first, because shifting a promoted int by 24 would reach the
// sign bit for bytes of 128 and above.
std::uint32_t u32_at(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t u16_at(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::string tag_at(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::string(reinterpret_cast<const char*>(b.data() + at), 4);
}

TEST(WavWriter, HeaderDescribesMono16BitPcmAndItsExactSizes) {
  const auto wav = encode_wav({22050, {0, 1, -1, 32767, -32768}});
  ASSERT_TRUE(wav.ok()) << wav.failure().message();
  const auto& b = *wav;
  // A 44-byte header plus five samples of two bytes. This is an ASSERT because the reads below
  // would run past a shorter buffer.
  ASSERT_EQ(b.size(), 44u + 10u);
  EXPECT_EQ(tag_at(b, 0), "RIFF");
  EXPECT_EQ(u32_at(b, 4), b.size() - 8);
  EXPECT_EQ(tag_at(b, 8), "WAVE");
  EXPECT_EQ(tag_at(b, 12), "fmt ");
  EXPECT_EQ(u32_at(b, 16), 16u);
  EXPECT_EQ(u16_at(b, 20), 1u);  // PCM
  EXPECT_EQ(u16_at(b, 22), 1u);  // mono
  EXPECT_EQ(u32_at(b, 24), 22050u);
  EXPECT_EQ(u32_at(b, 28), 44100u);  // byte rate
  EXPECT_EQ(u16_at(b, 32), 2u);      // block align
  EXPECT_EQ(u16_at(b, 34), 16u);
  EXPECT_EQ(tag_at(b, 36), "data");
  EXPECT_EQ(u32_at(b, 40), 10u);
  // Samples are little-endian two's complement.
  const std::vector<std::uint8_t> samples(b.begin() + 44, b.end());
  EXPECT_EQ(samples, (std::vector<std::uint8_t>{0, 0, 1, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0x00, 0x80}));
}

TEST(WavWriter, RejectsAZeroSampleRate) {
  const auto wav = encode_wav({0, {1, 2}});
  ASSERT_FALSE(wav.ok());
  EXPECT_NE(wav.failure().detail.find("sample_rate"), std::string::npos);
}

TEST(WavWriter, QuantisingClampsOutOfRangeAndSilencesNaN) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<float> in{0.0f, 0.5f, 1.0f, 1.7f, -1.0f, -3.0f, nan};
  // The scale is 32767 on both sides: 0.5 gives 16383.5, which rounds to 16384, and -1.0 gives
  // -32767, not -32768.
  EXPECT_EQ(to_pcm16(in), (std::vector<std::int16_t>{0, 16384, 32767, 32767, -32767, -32767, 0}));
}

}  // namespace
}  // namespace tw::assetgen
