#pragma once
// Replacing a file the game owns (settings, caches) so that a reader sees the old file or the
// new one, never half of one: the bytes go to a new temporary file beside it, created under a
// unique name that did not exist before (so a planted link is never followed), synced, then
// renamed over the file. On any failure the temporary file is removed and the old file stays.
#include <filesystem>
#include <string>
#include <string_view>

namespace tw {

// "" when `file` now holds `bytes`, else what failed, naming the file.
[[nodiscard]] std::string replaceFileAtomically(const std::filesystem::path& file, std::string_view bytes);

}  // namespace tw
