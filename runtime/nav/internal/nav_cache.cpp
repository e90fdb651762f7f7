/*
 * Stores navigation tile data as one file, a fixed header followed by the raw bytes, and accepts
 * it back only if every header field agrees. The reader checks from cheap to costly: format, key,
 * size, then the checksum over the whole tile. An absent file returns an empty result without a
 * reason, while a refused one says why.
 */
#include "runtime/nav/internal/nav_cache.h"

#include <cstring>
#include <system_error>

#include "runtime/core/atomic_file.h"
#include "runtime/core/bounded_file.h"

namespace tw::nav_detail {
namespace {

constexpr char kMagic[8] = {'T', 'W', 'N', 'A', 'V', '0', '1', '\n'};
constexpr uint64_t kMaxTile = 64ull << 20;

// Written and read as raw memory, 32 bytes without padding, so changing a field changes the file
// format and calls for a new kMagic.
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
  // symlink_status looks at the link itself, so a link with no target is not taken for an absent
  // file.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return {};
  const Result<std::string> bytes = readBoundedFile(file, {sizeof(Header) + kMaxTile, "a navigation cache"});
  // The caller names the file: keep only what was wrong with it.
  const std::string named = file.string() + ": ";
  if (!bytes) {
    const std::string& refusal = bytes.failure().detail;
    return {std::nullopt, refusal.starts_with(named) ? refusal.substr(named.size()) : refusal};
  }
  Header h{};
  if (bytes->size() < sizeof h) return {std::nullopt, "shorter than its header"};
  // Copied out because the string's bytes need not be aligned for 64-bit fields.
  std::memcpy(&h, bytes->data(), sizeof h);
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) return {std::nullopt, "not a navigation cache of this version"};
  if (h.key != key) return {std::nullopt, "made for other geometry or settings"};
  // Bounding the size first rejects an empty tile before any data is compared.
  if (h.size == 0 || h.size > kMaxTile) return {std::nullopt, "its size field is out of range"};
  const std::size_t have = bytes->size() - sizeof h;
  if (have < h.size) return {std::nullopt, "truncated"};
  if (have > h.size) return {std::nullopt, "longer than its header says"};
  // The two length checks above leave exactly h.size bytes after the header.
  std::vector<unsigned char> tile(bytes->begin() + sizeof h, bytes->end());
  if (checksum(tile) != h.checksum) return {std::nullopt, "checksum does not match"};
  return {std::move(tile), {}};
}

Result<void> writeNavCache(const std::filesystem::path& file, uint64_t key, const std::vector<unsigned char>& tile) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);  // the first cache of this user
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.key = key;
  h.size = tile.size();
  h.checksum = checksum(tile);
  std::string bytes(reinterpret_cast<const char*>(&h), sizeof h);
  bytes.append(reinterpret_cast<const char*>(tile.data()), tile.size());
  // Written aside under a fresh name and renamed: a crash never leaves half a cache, and a link
  // planted beside it is never written through.
  return replaceFileAtomically(file, bytes);
}

}  // namespace tw::nav_detail
