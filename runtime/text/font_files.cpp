/*
 * Maps font files on demand and hands out pointers into the mappings, which stay in files_ under
 * the path as given. Later loads of an equal path reuse the mapping without touching the disk.
 */
#include "runtime/text/font_files.h"

#include <climits>
#include <system_error>

namespace tw::text {

FontFileLoad FontFileStore::load(const std::filesystem::path& file,
                                 const std::string& debianPackage) {
  auto found = files_.find(file);
  if (found == files_.end()) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
      std::string message = "font file " + file.string() + " not found";
      if (!debianPackage.empty()) message += " (install the Debian package " + debianPackage + ")";
      return FontFileLoad::failed("find", std::move(message));
    }
    Result<MappedFile> mapped = MappedFile::open(file);
    if (!mapped) return mapped.failure();
    // Only a successful mapping is stored, so a file that failed to open is tried again on the
    // next load. Map nodes do not move, and later insertions leave this entry in place.
    found = files_.emplace(file, std::move(mapped).value()).first;
  }
  // ImGui takes the font size as an int.
  if (found->second.size() > static_cast<std::size_t>(INT_MAX)) {
    return FontFileLoad::failed("check size", "font file " + file.string() + " is too large for the font atlas");
  }
  return FontBytes{found->second.data(), found->second.size()};
}

}  // namespace tw::text
