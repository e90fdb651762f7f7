/*
 * Turns a failed opening step into the text callers see: failedAt names the step through toString
 * and pairs that name with the caller's detail.
 */
#include "runtime/prefs/results.h"

namespace tw::prefs {

std::string_view toString(OpenStep step) {
    switch (step) {
        case OpenStep::CheckArguments: return "check arguments";
        case OpenStep::CreateDirectory: return "create data directory";
        case OpenStep::OpenDatabase: return "open database";
        case OpenStep::CheckIntegrity: return "check integrity";
        case OpenStep::CheckSchema: return "check schema";
        case OpenStep::ConfigureJournal: return "configure journal";
        case OpenStep::CreateSchema: return "create schema";
        case OpenStep::MoveAsideDamaged: return "move aside damaged database";
        case OpenStep::PrepareStatements: return "prepare statements";
    }
    // Reached only by a value cast from outside the enumerators, since each of them returns above.
    return "unknown step";
}

Failure failedAt(OpenStep step, std::string detail) { return {std::string(toString(step)), std::move(detail)}; }

}  // namespace tw::prefs
