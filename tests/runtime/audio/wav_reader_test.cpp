/*
 * Feeds the WAV reader byte buffers built by makeWav and checks either the decoded samples or the
 * reason for refusing them. The rejection table damages copies of one valid file, or asks makeWav
 * for a bad header. A failure carries a step and a detail: the step is "decode" for bad bytes and
 * "read" for a file that cannot be opened.
 */
#include "runtime/audio/wav_reader.h"

#include <gtest/gtest.h>

#include "tests/runtime/audio/wav_test_support.h"

namespace tw::test {
namespace {

using audio::readWav;

TEST(WavReader, ReadsMonoAndStereoSamplesInOrder) {
  const audio::WavResult mono = readWav(makeWav({.sampleRate = 8000, .frames = 4000}));
  ASSERT_TRUE(mono.ok()) << mono.failure().message();
  EXPECT_EQ(mono->channels, 1);
  EXPECT_EQ(mono->sampleRate, 8000);
  EXPECT_DOUBLE_EQ(mono->duration(), 0.5);
  EXPECT_EQ(mono->samples[3], 300);

  const audio::WavResult stereo = readWav(makeWav({.channels = 2, .sampleRate = 44100, .frames = 3}));
  ASSERT_TRUE(stereo.ok()) << stereo.failure().message();
  EXPECT_EQ(stereo->frameCount(), 3u);
  // Channels are interleaved: frame 0 gives 0 and 1, frame 1 gives 100 and 101.
  EXPECT_EQ(stereo->samples, (std::vector<int16_t>{0, 1, 100, 101, 200, 201}));
}

// Each case damages a valid file in one way; the reader must say what is wrong.
TEST(WavReader, RejectsMalformedFilesWithAReason) {
  const std::vector<uint8_t> good = makeWav({});
  // The good file has 72 bytes: less 16 of samples and 4 of size, this is 52, and the data tag is
  // at 48. The b[24] in the table is the first letter of the fmt tag, after 12 bytes of RIFF
  // header and 12 of LIST chunk, so it moves if makeWav puts anything else before fmt.
  const std::size_t dataSizeAt = good.size() - 8 * 2 - 4;  // 8 mono frames of 2 bytes follow it
  auto with = [&](auto edit) {
    std::vector<uint8_t> b = good;
    edit(b);
    return b;
  };
  // Writes the lowest byte first, as WAV stores its sizes.
  auto setU32 = [](std::vector<uint8_t>& b, std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* expected;
  } cases[] = {
      {"empty", {}, "too short"},
      {"not RIFF", with([](auto& b) { b[0] = 'X'; }), "not a RIFF file"},
      {"not WAVE", with([](auto& b) { b[8] = 'X'; }), "not WAVE"},
      {"RIFF size beyond the file", with([&](auto& b) { setU32(b, 4, 0xFFFFFFF0u); }), "truncated"},
      {"cut off inside data", std::vector<uint8_t>(good.begin(), good.end() - 5), "truncated"},
      {"data size beyond RIFF", with([&](auto& b) { setU32(b, dataSizeAt, 0xFFFFFFFFu); }), "past the end"},
      {"odd data size", with([&](auto& b) { setU32(b, dataSizeAt, 15); }), "whole number"},
      {"no fmt chunk", with([](auto& b) { b[24] = 'x'; }), "no fmt chunk"},
      {"no data chunk", with([&](auto& b) { b[dataSizeAt - 4] = 'x'; }), "no data chunk"},
      {"float samples", makeWav({.format = 3}), "unsupported format 3"},
      {"8-bit", makeWav({.bits = 8}), "16"},
      {"six channels", makeWav({.channels = 6}), "channel count 6"},
      {"zero channels", makeWav({.channels = 0}), "channel count 0"},
      {"zero sample rate", makeWav({.sampleRate = 0}), "sample rate"},
      {"inconsistent block align", makeWav({.blockAlign = 3}), "block align"},
  };
  for (const Case& c : cases) {
    const audio::WavResult r = readWav(c.bytes);
    ASSERT_FALSE(r.ok()) << c.what;
    EXPECT_EQ(r.failure().step, "decode") << c.what;
    EXPECT_NE(r.failure().detail.find(c.expected), std::string::npos) << c.what << ": " << r.failure().detail;
  }
}

TEST(WavReader, FileErrorsNameTheFile) {
  const audio::WavResult r = audio::readWavFile("/nonexistent/boom.wav");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.failure().step, "read");
  EXPECT_NE(r.failure().detail.find("/nonexistent/boom.wav"), std::string::npos) << r.failure().detail;
}

}  // namespace
}  // namespace tw::test
