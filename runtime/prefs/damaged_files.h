#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace tw::prefs {

struct MoveAsideResult {
    std::filesystem::path movedTo;  // the new name of the database file, when it was moved
    std::string error;              // empty on success

    [[nodiscard]] bool ok() const { return error.empty(); }
};

// Renames `file` and its SQLite siblings (-wal, -shm, -journal) to
// `<file>.damaged-<UTC timestamp>[-N]`, never replacing anything already there. Nothing is deleted.
[[nodiscard]] MoveAsideResult moveDamagedAside(const std::filesystem::path& file,
                                               std::chrono::system_clock::time_point now);

}  // namespace tw::prefs
