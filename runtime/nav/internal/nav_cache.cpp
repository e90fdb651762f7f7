#include "runtime/nav/internal/nav_cache.h"

#include <cstring>
#include <fstream>
#include <system_error>

namespace tw::nav_detail {
namespace {

constexpr char kMagic[8] = {'T', 'W', 'N', 'A', 'V', '0', '1', '\n'};
constexpr uint64_t kMaxTile = 64ull << 20;

struct Header {
  char magic[8];
  uint64_t key;
  uint64_t size;
  uint64_t checksum;
};

uint64_t checksum(const std::vector<unsigned char>& data) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char b : data) h = (h ^ b) * 1099511628211ull;
  return h;
}

}  // namespace

NavCacheRead readNavCache(const std::filesystem::path& file, uint64_t key) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return {};
  std::ifstream in(file, std::ios::binary);
  if (!in) return {std::nullopt, "cannot be opened"};
  Header h{};
  if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return {std::nullopt, "shorter than its header"};
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) return {std::nullopt, "not a navigation cache of this version"};
  if (h.key != key) return {std::nullopt, "made for other geometry or settings"};
  if (h.size == 0 || h.size > kMaxTile) return {std::nullopt, "its size field is out of range"};
  std::vector<unsigned char> tile(static_cast<std::size_t>(h.size));
  if (!in.read(reinterpret_cast<char*>(tile.data()), static_cast<std::streamsize>(tile.size())))
    return {std::nullopt, "truncated"};
  if (in.peek() != std::char_traits<char>::eof()) return {std::nullopt, "longer than its header says"};
  if (checksum(tile) != h.checksum) return {std::nullopt, "checksum does not match"};
  return {std::move(tile), {}};
}

std::string writeNavCache(const std::filesystem::path& file, uint64_t key, const std::vector<unsigned char>& tile) {
  // Written aside and renamed, so a crash never leaves half a cache behind.
  std::filesystem::path temp = file;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return "open " + temp.string() + " for writing";
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.key = key;
    h.size = tile.size();
    h.checksum = checksum(tile);
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    out.write(reinterpret_cast<const char*>(tile.data()), static_cast<std::streamsize>(tile.size()));
    if (!out.flush()) return "write " + temp.string();
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  if (ec) return "rename " + temp.string() + " to " + file.filename().string() + ": " + ec.message();
  return {};
}

}  // namespace tw::nav_detail
