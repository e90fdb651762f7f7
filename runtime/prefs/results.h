#pragma once

#include <string>
#include <string_view>

#include "runtime/core/result.h"

namespace tw::prefs {

// The steps of opening the store; a failure names one (toString) and callers show it and may
// fall back to inMemory().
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

// A failure at `step`, named as the store's callers read it.
[[nodiscard]] Failure failedAt(OpenStep step, std::string detail);

// Outcome of one write: ok once the value is committed, else the step that failed ("check key",
// "reopen", "write") and a line naming the key or the file.
using WriteResult = Result<void>;

}  // namespace tw::prefs
