#pragma once
// Builds WAV files byte by byte, so tests can write exactly the header they mean to check.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tw::test {

struct WavSpec {
  uint16_t format = 1, channels = 1, bits = 16;
  uint32_t sampleRate = 8000;
  int16_t blockAlign = -1;  // -1: the consistent value
  uint32_t frames = 8;
};

inline void putU16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void putU32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
inline void putTag(std::vector<uint8_t>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

// Sample i of channel c is i * 100 + c, so a reader that mixes up frames or channels shows it.
inline std::vector<uint8_t> makeWav(const WavSpec& s) {
  const uint16_t align = s.blockAlign >= 0 ? static_cast<uint16_t>(s.blockAlign)
                                           : static_cast<uint16_t>(s.channels * s.bits / 8);
  std::vector<uint8_t> b;
  putTag(b, "RIFF");
  putU32(b, 0);  // patched below
  putTag(b, "WAVE");
  putTag(b, "LIST");  // a chunk the reader must step over (odd size, padded)
  putU32(b, 3);
  b.insert(b.end(), {'a', 'b', 'c', 0});
  putTag(b, "fmt ");
  putU32(b, 16);
  putU16(b, s.format);
  putU16(b, s.channels);
  putU32(b, s.sampleRate);
  putU32(b, s.sampleRate * align);
  putU16(b, align);
  putU16(b, s.bits);
  putTag(b, "data");
  putU32(b, s.frames * s.channels * 2);
  for (uint32_t i = 0; i < s.frames; ++i)
    for (uint16_t c = 0; c < s.channels; ++c) putU16(b, static_cast<uint16_t>(i * 100 + c));
  const uint32_t riff = static_cast<uint32_t>(b.size() - 8);
  std::memcpy(&b[4], &riff, 4);  // little-endian hosts only, as the game targets
  return b;
}

inline void writeFile(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace tw::test
