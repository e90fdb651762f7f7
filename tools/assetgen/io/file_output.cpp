/*
 * Puts a byte buffer on disk in one go, replacing any file already there, and turns each failing
 * step into a Result that names the step.
 */
#include "tools/assetgen/io/file_output.h"

#include <fstream>
#include <system_error>

namespace tw::assetgen {

Result<void> write_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::error_code ec;
  if (path.has_parent_path()) {
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) return Result<void>::failed("create folder", path.parent_path().string() + ": " + ec.message());
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return Result<void>::failed("open for writing", path.string());
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a late write error reaches the check below.
  out.close();
  if (!out) return Result<void>::failed("write", path.string());
  return {};
}

}  // namespace tw::assetgen
