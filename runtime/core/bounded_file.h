#pragma once
// Reading a file the game did not write itself: only a regular file (a FIFO would wait for
// ever, a link to /dev/zero would never end), never more bytes than its kind may hold, and every
// refusal one line that names the file and what was wrong with it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "runtime/core/result.h"

namespace tw {

// What a kind of file may be: its size limit and the words a refusal uses for it.
struct FileKind {
  std::uintmax_t maxBytes = 0;
  std::string_view name;  // "a content file", "a script", ...
};

inline constexpr FileKind kContentFile{64u << 20, "a content file"};   // scenes, tables, configs
inline constexpr FileKind kScriptFile{16u << 20, "a console script"};
inline constexpr FileKind kRecordingFile{256u << 20, "a recording"};
inline constexpr FileKind kMediaFile{128u << 20, "a sound or image"};

// The step a refusal names.
inline constexpr std::string_view kReadStep = "read";

// The whole file, or the read step failed with the detail "FILE: what was wrong".
Result<std::string> readBoundedFile(const std::filesystem::path& file, const FileKind& kind);

}  // namespace tw
