#include "runtime/prefs/sqlite_handles.h"

#include <sqlite3.h>

namespace tw::prefs {

void DatabaseCloser::operator()(sqlite3* db) const noexcept {
    // close_v2 never leaves a half-closed handle behind, even if a statement slipped through.
    sqlite3_close_v2(db);
}

void StatementFinalizer::operator()(sqlite3_stmt* stmt) const noexcept { sqlite3_finalize(stmt); }

StatementReset::~StatementReset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

std::string errorText(sqlite3* db) {
    if (db == nullptr) {
        return "no connection";
    }
    return std::string(sqlite3_errmsg(db)) + " (code " + std::to_string(sqlite3_extended_errcode(db)) + ")";
}

}  // namespace tw::prefs
