#pragma once

#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace tw::prefs {

struct DatabaseCloser {
    void operator()(sqlite3* db) const noexcept;
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* stmt) const noexcept;
};

// Owning handles: a connection closes, a statement finalizes, exactly once.
// Statements must be destroyed before the connection they were prepared on.
using DatabaseHandle = std::unique_ptr<sqlite3, DatabaseCloser>;
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Resets a prepared statement and drops its bindings when the scope ends, so a statement kept
// open between calls never holds a lock or a pointer to a caller's string.
class StatementReset {
public:
    explicit StatementReset(sqlite3_stmt* stmt) noexcept : stmt_(stmt) {}
    ~StatementReset();
    StatementReset(const StatementReset&) = delete;
    StatementReset& operator=(const StatementReset&) = delete;

private:
    sqlite3_stmt* stmt_;
};

// The connection's current error text, for messages that name the failing step.
[[nodiscard]] std::string errorText(sqlite3* db);

}  // namespace tw::prefs
