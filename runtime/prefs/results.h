#pragma once

#include <string>
#include <string_view>

namespace tw::prefs {

// The step of opening the store that failed; callers show it and may fall back to inMemory().
enum class OpenStep {
    CheckArguments,
    CreateDirectory,
    OpenDatabase,
    CheckIntegrity,
    CheckSchema,
    ConfigureJournal,
    CreateSchema,
    MoveAsideDamaged,
    PrepareStatements,
};

[[nodiscard]] std::string_view toString(OpenStep step);

struct OpenFailure {
    OpenStep step;
    std::string detail;
};

// Outcome of one write. Empty error means the value is committed.
struct [[nodiscard]] WriteResult {
    std::string error;

    [[nodiscard]] bool ok() const { return error.empty(); }
};

}  // namespace tw::prefs
