#pragma once
// Saved navigation meshes (shipped beside the scene files, built ones in the user's cache): a header (magic, geometry key, size, checksum)
// and Detour tile data. Anything that does not match reads as "no cache".
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tw::nav_detail {

struct NavCacheRead {
  std::optional<std::vector<unsigned char>> tile;
  std::string refused;  // why a file that exists was not used (empty when absent or used)
};

NavCacheRead readNavCache(const std::filesystem::path& file, uint64_t key);
// Empty on success, otherwise what failed.
[[nodiscard]] std::string writeNavCache(const std::filesystem::path& file, uint64_t key,
                                        const std::vector<unsigned char>& tile);

}  // namespace tw::nav_detail
