/*
 * Creates the parent directories, fills a `.tmp` file beside the target and renames it into place,
 * returning at the first step that fails. The target itself is touched only by the final rename.
 */
#include "tools/citygen/text_file.h"

#include <fstream>
#include <system_error>

namespace tw::citygen {

Result<void> writeTextFile(const std::filesystem::path& path, const std::string& text) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) return Result<void>::failed("create directory", path.parent_path().string() + ": " + ec.message());
  const std::filesystem::path temp = path.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return Result<void>::failed("open", temp.string() + ": cannot be created");
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes what is still buffered, so a full disk shows in the check below.
    out.close();
    if (!out) return Result<void>::failed("write", temp.string() + ": failed");
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return Result<void>::failed("rename", temp.string() + " to " + path.string() + ": failed");
  }
  return {};
}

}  // namespace tw::citygen
