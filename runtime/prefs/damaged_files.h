#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "runtime/core/result.h"

namespace tw::prefs {

// The new name of the file, or the "rename" step failed, naming both names.
using MoveAsideResult = Result<std::filesystem::path>;

// Renames `file` and its SQLite siblings (-wal, -shm, -journal) to
// `<file>.damaged-<UTC timestamp>[-N]`, never replacing anything already there. Nothing is deleted.
MoveAsideResult moveDamagedAside(const std::filesystem::path& file, std::chrono::system_clock::time_point now);

}  // namespace tw::prefs
