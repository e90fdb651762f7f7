#pragma once
#include <cstdint>
#include <filesystem>
#include <span>

#include "runtime/core/result.h"

namespace tw::assetgen {

// Writes the bytes to path, creating missing parent folders. Reports the path on failure.
Result<void> write_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace tw::assetgen
