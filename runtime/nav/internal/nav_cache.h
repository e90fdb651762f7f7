#pragma once
// Saved navigation meshes (shipped beside the scene files, built ones in the user's cache): a header (magic, geometry key, size, checksum)
// and Detour tile data. Anything that does not match reads as "no cache".
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/result.h"

namespace tw::nav_detail {

struct NavCacheRead {
  std::optional<std::vector<unsigned char>> tile;
  std::string refused;  // why a file that exists was not used (empty when absent or used)
};

NavCacheRead readNavCache(const std::filesystem::path& file, uint64_t key);
// Done, or the step that failed, its detail naming the file.
Result<void> writeNavCache(const std::filesystem::path& file, uint64_t key, const std::vector<unsigned char>& tile);

}  // namespace tw::nav_detail
