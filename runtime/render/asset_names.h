#pragma once
// Asset names come from scene files and the console, so they are checked before they become
// part of a file path.
#include <string>

namespace tw {

// A plain file stem: letters, digits, '_', '-', '.'; no leading dot, at most 128 characters.
// Nothing else can name a file outside the asset's own folder.
bool isPlainAssetName(const std::string& name);

}  // namespace tw
