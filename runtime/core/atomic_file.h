#pragma once
// Replacing a file the game owns (settings, caches) so that a reader sees the old file or the
// new one, never half of one: the bytes go to a new temporary file beside it, created under a
// unique name that did not exist before (so a planted link is never followed), synced, then
// renamed over the file. On any failure the temporary file is removed and the old file stays.
#include <filesystem>
#include <string>
#include <string_view>

#include "runtime/core/result.h"

namespace tw {

// Done once `file` holds `bytes`; else the step that failed ("create temporary file", "write",
// "replace"), its detail the whole line, naming the file.
Result<void> replaceFileAtomically(const std::filesystem::path& file, std::string_view bytes);

}  // namespace tw
