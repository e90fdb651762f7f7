#pragma once
// Where an asset named in a scene file or by a component lives under the content folder.
// Names come from outside (scene files, the console), so a name may only pick a file inside its
// asset folder: no absolute paths, no "..", no backslashes, no empty segments.
#include <filesystem>
#include <string>
#include <string_view>

#include "runtime/core/result.h"

namespace tw {

// The file's path, or the "check name" step failed with why the name is refused.
using AssetPathResult = Result<std::filesystem::path>;

// contentDir/folder/NAME.extension, e.g. ("sounds", "ui/click", ".wav").
AssetPathResult assetPath(const std::filesystem::path& contentDir, std::string_view folder, std::string_view name,
                          std::string_view extension);

}  // namespace tw
