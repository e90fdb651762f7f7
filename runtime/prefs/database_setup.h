#pragma once

#include <filesystem>
#include <string>

#include "runtime/prefs/results.h"
#include "runtime/prefs/sqlite_handles.h"

namespace tw::prefs {

enum class SetupState {
    Ready,    // connection is checked, configured and has the table
    Damaged,  // the file is there but is not a sound preferences database: set it aside
    Failed,   // something else went wrong (I/O, locked by another process, ...): leave the file alone
};

struct SetupOutcome {
    SetupState state = SetupState::Failed;
    DatabaseHandle db;  // only when Ready
    OpenStep step = OpenStep::OpenDatabase;
    std::string detail;  // why it is damaged or what failed
    int sqliteCode = 0;  // the primary SQLite result code of a failure, when it came from SQLite
};

// Opens (creating if absent) the preferences database at `file`, checks it, and switches it to
// the journal mode the store relies on. `file` may be ":memory:".
[[nodiscard]] SetupOutcome openAndCheckDatabase(const std::filesystem::path& file);

// Opens an existing database only to read it, as it stands on a disk that cannot be written (a
// read-only directory or medium: SQLite could not even make its lock files there). Checked like
// openAndCheckDatabase; never Damaged, since nothing can be set aside.
[[nodiscard]] SetupOutcome openReadOnlyDatabase(const std::filesystem::path& file);

}  // namespace tw::prefs
