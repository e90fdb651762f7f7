/*
 * Builds the path of a named asset after checking the name one slash-separated segment at a time.
 * It works on text alone and never looks at the disk, so a returned path may name a missing file.
 */
#include "runtime/core/asset_path.h"

namespace tw {
namespace {

bool allowedChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == ' ' || c == '.';
}

}  // namespace

AssetPathResult assetPath(const std::filesystem::path& contentDir, std::string_view folder, std::string_view name,
                          std::string_view extension) {
  const auto refused = [](std::string why) { return AssetPathResult::failed("check name", std::move(why)); };
  const std::string quoted = "asset name '" + std::string(name) + "'";
  if (name.empty()) return refused("empty asset name");
  std::size_t start = 0;
  // The bound includes size() so that a trailing slash yields a last, empty segment: "ui/" reaches
  // start 3 and is refused.
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    const std::string_view segment = name.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..")
      return refused(quoted + " must be folder/name segments without '.', '..' or empty parts");
    for (char c : segment)
      if (!allowedChar(c)) return refused(quoted + " may use only letters, digits, space, '_', '-', '.' and '/'");
    start = end + 1;
  }
  return contentDir / folder / (std::string(name) + std::string(extension));
}

}  // namespace tw
