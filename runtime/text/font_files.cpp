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
      return {nullptr, 0, message};
    }
    auto mapped = MappedFile::open(file);
    if (auto* error = std::get_if<std::string>(&mapped)) return {nullptr, 0, *error};
    found = files_.emplace(file, std::get<MappedFile>(std::move(mapped))).first;
  }
  // ImGui takes the font size as an int.
  if (found->second.size() > static_cast<std::size_t>(INT_MAX)) {
    return {nullptr, 0, "font file " + file.string() + " is too large for the font atlas"};
  }
  return {found->second.data(), found->second.size(), {}};
}

}  // namespace tw::text
