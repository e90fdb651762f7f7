#pragma once
// Files named on the command line for the game to write (--record, --frame-report, --hash-out):
// a mistyped name must not replace a document, so an existing file is only replaced when it is
// empty or starts the way the game's own output of that kind does, or when --overwrite says so.
#include <filesystem>
#include <string>
#include <string_view>

namespace tw::app {

struct OutputKind {
  std::string_view option;  // "--record"
  std::string_view what;    // "a recording"
  std::string_view starts;  // how the game's own file of this kind begins
};

inline constexpr OutputKind kRecordOutput{"--record", "a recording", "treadwing-replay "};
inline constexpr OutputKind kFrameReportOutput{"--frame-report", "a frame report", "frame,"};
inline constexpr OutputKind kHashOutput{"--hash-out", "a hash list", "{\"frame\":"};

// Why `file` may not be written as `kind` ("" when it may): an existing file that is not the
// game's own, or a folder that is missing or takes no files. A device or FIFO is written, not
// replaced, and is allowed.
std::string outputProblem(const std::filesystem::path& file, const OutputKind& kind, bool overwrite);

}  // namespace tw::app
