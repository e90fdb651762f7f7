#pragma once
// Where an asset named in a scene file or by a component lives under the content folder.
// Names come from outside (scene files, the console), so a name may only pick a file inside its
// asset folder: no absolute paths, no "..", no backslashes, no empty segments.
#include <filesystem>
#include <string>
#include <string_view>

namespace tw {

struct [[nodiscard]] AssetPathResult {
  std::filesystem::path path;  // set when error is empty
  std::string error;
  bool ok() const { return error.empty(); }
};

// contentDir/folder/NAME.extension, e.g. ("sounds", "ui/click", ".wav").
AssetPathResult assetPath(const std::filesystem::path& contentDir, std::string_view folder, std::string_view name,
                          std::string_view extension);

}  // namespace tw
