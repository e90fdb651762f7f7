#include "runtime/prefs/database_setup.h"

#include <sqlite3.h>

#include <string_view>

namespace tw::prefs {
namespace {

constexpr std::string_view kSchemaVersion = "1";  // PRAGMA user_version, as set in kCreateSchemaSql

// STRICT keeps every value an INTEGER; the CHECK keeps it inside int32 so a read never truncates.
#define TW_PREFS_TABLE                                                                \
    "prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL "                   \
    "CHECK (value BETWEEN -2147483648 AND 2147483647)) STRICT, WITHOUT ROWID"
// What SQLite keeps in sqlite_schema for our table (it drops "IF NOT EXISTS"); compared verbatim.
constexpr std::string_view kStoredTableSql = "CREATE TABLE " TW_PREFS_TABLE;
constexpr const char* kCreateSchemaSql =
    "BEGIN IMMEDIATE; CREATE TABLE IF NOT EXISTS " TW_PREFS_TABLE "; PRAGMA user_version = 1; COMMIT;";
#undef TW_PREFS_TABLE

// How long a write waits for another process (a second game instance, a checkpoint) to let go.
constexpr int kBusyTimeoutMs = 250;

bool meansDamaged(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Classifies the connection's last error: corruption means damaged, anything else means failed.
SetupOutcome fromSqliteError(OpenStep step, sqlite3* db, std::string_view what = {}) {
    SetupOutcome out;
    out.state = (db != nullptr && meansDamaged(sqlite3_extended_errcode(db))) ? SetupState::Damaged
                                                                               : SetupState::Failed;
    out.step = step;
    out.detail = what.empty() ? errorText(db) : std::string(what) + ": " + errorText(db);
    out.sqliteCode = db != nullptr ? (sqlite3_extended_errcode(db) & 0xff) : 0;
    return out;
}

SetupOutcome damaged(OpenStep step, std::string detail) {
    SetupOutcome out;
    out.state = SetupState::Damaged;
    out.step = step;
    out.detail = std::move(detail);
    return out;
}

// Runs a fixed statement and hands each row's first column (as text) to `onRow`.
template <typename OnRow>
int forEachRow(sqlite3* db, std::string_view sql, OnRow onRow) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
    StatementHandle stmt(raw);
    if (rc != SQLITE_OK) {
        return rc;
    }
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
        onRow(std::string_view(text != nullptr ? text : ""));
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

SetupOutcome checkIntegrity(sqlite3* db) {
    std::string report;
    if (forEachRow(db, "PRAGMA integrity_check", [&](std::string_view row) {
            if (!report.empty()) report += "; ";
            report += row;
        }) != SQLITE_OK) {
        return fromSqliteError(OpenStep::CheckIntegrity, db);
    }
    if (report != "ok") {
        return damaged(OpenStep::CheckIntegrity, "integrity check failed: " + report.substr(0, 200));
    }
    return {SetupState::Ready, nullptr, OpenStep::CheckIntegrity, {}};
}

struct SchemaFacts {
    bool empty = true;
    bool hasTable = false;
    std::string tableSql;
    std::string userVersion;
};

SetupOutcome checkSchema(sqlite3* db, bool& needsCreate) {
    SchemaFacts facts;
    // One read transaction for all three facts: another instance creating the schema between two
    // of the reads would otherwise look like a file with a version and no table, a damaged one,
    // and its healthy database would be moved aside with the values written to it.
    if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return fromSqliteError(OpenStep::CheckSchema, db);
    }
    struct EndRead {
        sqlite3* db;
        ~EndRead() { sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr); }
    } endRead{db};
    if (forEachRow(db, "SELECT name FROM sqlite_schema", [&](std::string_view) { facts.empty = false; }) !=
            SQLITE_OK ||
        forEachRow(db, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'",
                   [&](std::string_view sql) {
                       facts.hasTable = true;
                       facts.tableSql = sql;
                   }) != SQLITE_OK ||
        forEachRow(db, "PRAGMA user_version", [&](std::string_view v) { facts.userVersion = v; }) != SQLITE_OK) {
        return fromSqliteError(OpenStep::CheckSchema, db);
    }
    needsCreate = facts.empty && facts.userVersion == "0";
    if (needsCreate) {
        return {SetupState::Ready, nullptr, OpenStep::CheckSchema, {}};
    }
    if (!facts.hasTable) {
        return damaged(OpenStep::CheckSchema, "schema wrong: no prefs table");
    }
    if (facts.tableSql != kStoredTableSql) {
        return damaged(OpenStep::CheckSchema, "schema wrong: prefs table is " + facts.tableSql);
    }
    if (facts.userVersion != kSchemaVersion) {
        return damaged(OpenStep::CheckSchema, "schema wrong: version " + facts.userVersion);
    }
    return {SetupState::Ready, nullptr, OpenStep::CheckSchema, {}};
}

SetupOutcome configureJournal(sqlite3* db, bool inMemory) {
    std::string mode;
    if (forEachRow(db, "PRAGMA journal_mode = WAL", [&](std::string_view m) { mode = m; }) != SQLITE_OK) {
        return fromSqliteError(OpenStep::ConfigureJournal, db, "journal_mode");
    }
    if (!inMemory && mode != "wal") {
        SetupOutcome out;
        out.step = OpenStep::ConfigureJournal;
        out.detail = "journal mode stayed " + mode;
        return out;
    }
    // FULL: a setInt that returned has reached the disk; see README.md for the measured cost.
    if (sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return fromSqliteError(OpenStep::ConfigureJournal, db, "synchronous");
    }
    return {SetupState::Ready, nullptr, OpenStep::ConfigureJournal, {}};
}

SetupOutcome createSchema(sqlite3* db) {
    if (sqlite3_exec(db, kCreateSchemaSql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        SetupOutcome out = fromSqliteError(OpenStep::CreateSchema, db);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return out;
    }
    return {SetupState::Ready, nullptr, OpenStep::CreateSchema, {}};
}

}  // namespace

SetupOutcome openAndCheckDatabase(const std::filesystem::path& file) {
    const bool inMemory = file == ":memory:";
    sqlite3* raw = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    DatabaseHandle db(raw);  // sqlite hands out a handle even when opening fails
    if (rc != SQLITE_OK) {
        return fromSqliteError(OpenStep::OpenDatabase, db.get());
    }
    // While we only inspect, closing must not checkpoint: a damaged file is set aside as found.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);

    if (SetupOutcome step = checkIntegrity(db.get()); step.state != SetupState::Ready) {
        return step;
    }
    bool needsCreate = false;
    if (SetupOutcome step = checkSchema(db.get(), needsCreate); step.state != SetupState::Ready) {
        return step;
    }
    if (SetupOutcome step = configureJournal(db.get(), inMemory); step.state != SetupState::Ready) {
        return step;
    }
    if (needsCreate) {
        if (SetupOutcome step = createSchema(db.get()); step.state != SetupState::Ready) {
            return step;
        }
    }
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    SetupOutcome ready;
    ready.state = SetupState::Ready;
    ready.db = std::move(db);
    return ready;
}

SetupOutcome openReadOnlyDatabase(const std::filesystem::path& file) {
    // immutable: no lock or shared-memory files, which a read-only directory cannot hold.
    std::string uri = "file:";
    for (char c : file.string()) {
        if (c == '?' || c == '#' || c == '%') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[(static_cast<unsigned char>(c) >> 4) & 15];
            uri += kHex[static_cast<unsigned char>(c) & 15];
        } else {
            uri += c;
        }
    }
    uri += "?immutable=1";
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_EXRESCODE, nullptr);
    DatabaseHandle db(raw);
    if (rc != SQLITE_OK) {
        return fromSqliteError(OpenStep::OpenDatabase, db.get());
    }
    SetupOutcome step = checkIntegrity(db.get());
    bool needsCreate = false;
    if (step.state == SetupState::Ready) {
        step = checkSchema(db.get(), needsCreate);
    }
    if (step.state == SetupState::Ready && needsCreate) {
        step = {SetupState::Failed, nullptr, OpenStep::CheckSchema, "no prefs table, and none can be made read-only"};
    }
    if (step.state != SetupState::Ready) {
        step.state = SetupState::Failed;
        return step;
    }
    SetupOutcome ready;
    ready.state = SetupState::Ready;
    ready.db = std::move(db);
    return ready;
}

}  // namespace tw::prefs
