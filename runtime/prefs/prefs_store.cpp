#include "runtime/prefs/prefs_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <limits>
#include <string>
#include <system_error>
#include <thread>

#include "runtime/prefs/damaged_files.h"
#include "runtime/prefs/database_setup.h"

namespace tw::prefs {
namespace {

// Tries to open a database another process holds locked: about 12 s in all, waiting longer each time.
constexpr int kOpenAttempts = 48;

constexpr std::string_view kSelectSql = "SELECT value FROM prefs WHERE key = ?1";
constexpr std::string_view kUpsertSql =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";

// SQLite leaves comparisons of text with embedded NULs undefined, and an empty key is a caller bug.
std::string keyProblem(std::string_view key) {
    if (key.empty()) {
        return "prefs key: is empty";
    }
    if (key.find('\0') != std::string_view::npos) {
        return "prefs key: contains a NUL byte";
    }
    return {};
}

StatementHandle prepare(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    return StatementHandle(raw);
}

int bindKey(sqlite3_stmt* stmt, std::string_view key) {
    // SQLITE_STATIC is safe: StatementReset clears the binding before `key` can go away.
    return sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

}  // namespace

Result<PrefsStore> makeStore(DatabaseHandle db, LogFn log) {
    StatementHandle select = prepare(db.get(), kSelectSql);
    StatementHandle upsert = prepare(db.get(), kUpsertSql);
    if (!select || !upsert) {
        return failedAt(OpenStep::PrepareStatements, errorText(db.get()));
    }
    return PrefsStore(std::move(db), std::move(select), std::move(upsert), std::move(log));
}

PrefsStore::PrefsStore(DatabaseHandle db, StatementHandle select, StatementHandle upsert, LogFn log)
    : db_(std::move(db)), select_(std::move(select)), upsert_(std::move(upsert)), log_(std::move(log)) {}

OpenResult PrefsStore::open(const std::filesystem::path& dataDir, LogFn log) {
    auto fail = [](OpenStep step, std::string detail) { return OpenResult(failedAt(step, std::move(detail))); };
    if (dataDir.empty()) {
        return fail(OpenStep::CheckArguments, "dataDir: is empty (no usable XDG_DATA_HOME or HOME?)");
    }
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        return fail(OpenStep::CreateDirectory, dataDir.string() + ": " + ec.message());
    }
    const std::filesystem::path file = dataDir / kFileName;
    std::optional<std::filesystem::path> setAside;
    std::optional<std::string> readOnlyWhy;

    SetupOutcome setup = openAndCheckDatabase(file);
    // Instances started together on a fresh directory race to create the file and switch its
    // journal; SQLite answers some of those steps "locked" at once, without waiting. The first
    // one finishes in milliseconds, so try again for a while before giving up.
    for (int attempt = 1; attempt <= kOpenAttempts && setup.state == SetupState::Failed &&
                          (setup.sqliteCode == SQLITE_BUSY || setup.sqliteCode == SQLITE_LOCKED);
         ++attempt) {
        setup.db.reset();
        std::this_thread::sleep_for(std::chrono::milliseconds(10 * attempt));
        setup = openAndCheckDatabase(file);
    }
    if (setup.state == SetupState::Damaged) {
        setup.db.reset();  // release the file before renaming it
        MoveAsideResult moved = moveDamagedAside(file, std::chrono::system_clock::now());
        if (!moved.ok()) {
            return fail(OpenStep::MoveAsideDamaged, setup.detail + "; " + moved.failure().detail);
        }
        if (log) {
            log("prefs: database " + file.string() + " is damaged (" + setup.detail + "); moved it to " +
                moved->string() + " and started with empty preferences");
        }
        setAside = *moved;
        setup = openAndCheckDatabase(file);
    }
    // A disk that takes no writes (read-only, or full so that SQLite cannot make its lock files)
    // still holds the player's progress: read it as it is. A database locked by another process
    // is a different failure and stays one.
    const bool unwritable = ::access(dataDir.c_str(), W_OK) != 0 || ::access(file.c_str(), W_OK) != 0 ||
                            setup.sqliteCode == SQLITE_IOERR || setup.sqliteCode == SQLITE_FULL ||
                            setup.sqliteCode == SQLITE_READONLY || setup.sqliteCode == SQLITE_CANTOPEN;
    if (setup.state == SetupState::Failed && unwritable && std::filesystem::exists(file, ec)) {
        if (SetupOutcome readOnly = openReadOnlyDatabase(file); readOnly.state == SetupState::Ready) {
            readOnlyWhy = file.string() + ": " + setup.detail + "; opened read-only";
            setup = std::move(readOnly);
        }
    }
    if (setup.state != SetupState::Ready) {
        return fail(setup.step, file.string() + ": " + setup.detail);
    }
    Result<PrefsStore> made = makeStore(std::move(setup.db), std::move(log));
    if (!made) {
        return made.failure();
    }
    OpenedStore opened{std::move(made).value(), std::move(setAside), std::move(readOnlyWhy)};
    if (opened.readOnly) {
        opened.store.file_ = file;
        opened.store.readOnly_ = true;
    }
    return opened;
}

PrefsStore PrefsStore::inMemory(LogFn log) {
    SetupOutcome setup = openAndCheckDatabase(":memory:");
    Failure failure = failedAt(OpenStep::OpenDatabase, setup.detail);
    if (setup.state == SetupState::Ready) {
        Result<PrefsStore> made = makeStore(std::move(setup.db), log);
        if (made) {
            return std::move(made).value();
        }
        failure = made.failure();
    }
    // Only out-of-memory gets here. A closed store still answers: defaults, and writes that fail.
    if (log) {
        log("prefs: in-memory store unavailable, " + failure.message());
    }
    return PrefsStore({}, {}, {}, std::move(log));
}

int32_t PrefsStore::getInt(std::string_view key, int32_t defaultValue) const {
    if (std::string problem = keyProblem(key); !problem.empty()) {
        log(problem);
        return defaultValue;
    }
    if (auto kept = unsaved_.find(key); kept != unsaved_.end()) {
        return kept->second;
    }
    if (auto cached = cache_.find(key); cached != cache_.end()) {
        return cached->second.value_or(defaultValue);
    }
    if (!select_) {
        return defaultValue;
    }
    StatementReset reset(select_.get());
    int rc = bindKey(select_.get(), key);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(select_.get());
    }
    if (rc == SQLITE_DONE) {
        cache_.emplace(std::string(key), std::nullopt);
        return defaultValue;
    }
    if (rc != SQLITE_ROW) {
        log("prefs: reading '" + std::string(key) + "' failed: " + errorText(db_.get()));
        return defaultValue;
    }
    const sqlite3_int64 stored = sqlite3_column_int64(select_.get(), 0);
    if (stored < std::numeric_limits<int32_t>::min() || stored > std::numeric_limits<int32_t>::max()) {
        log("prefs: value of '" + std::string(key) + "' is out of range: " + std::to_string(stored));
        return defaultValue;
    }
    cache_.emplace(std::string(key), static_cast<int32_t>(stored));
    return static_cast<int32_t>(stored);
}

void PrefsStore::setInt(std::string_view key, int32_t value) {
    WriteResult written = trySetInt(key, value);
    // A stand-in store told the player once, when it took the place of the real one.
    if (!notSaved_.empty() && keyProblem(key).empty()) {
        return;
    }
    if (!written.ok()) {
        log(written.failure().detail);
    }
}

PrefsStore PrefsStore::inMemoryInstead(std::string why, LogFn log) {
    PrefsStore store = inMemory(std::move(log));
    store.notSaved_ = std::move(why);
    return store;
}

WriteResult PrefsStore::trySetInt(std::string_view key, int32_t value) {
    if (std::string problem = keyProblem(key); !problem.empty()) {
        return WriteResult::failed("check key", std::move(problem));
    }
    // What the game reads from now on, written or only kept in memory (unsaved_ below).
    cache_.insert_or_assign(std::string(key), value);
    if (!notSaved_.empty()) {
        // The game goes on with the value, but whoever asked must not think it was saved.
        if (WriteResult w = write(key, value); !w.ok()) {
            return w;
        }
        return WriteResult::failed("write", "prefs: '" + std::string(key) + "' not saved: " + notSaved_ +
                                                "; kept for this run only");
    }
    // Older unsaved values first, so a retry never writes them over this newer one.
    (void)reopenWritable();
    (void)retryUnsaved();
    WriteResult written = write(key, value);
    if (written.ok()) {
        unsaved_.erase(std::string(key));
        if (unsaved_.empty()) {
            failing_ = false;
        }
        return written;
    }
    unsaved_[std::string(key)] = value;
    if (!failing_) {
        failing_ = true;
        if (saveFailure_) {
            saveFailure_(written.failure().detail);
        }
    }
    return WriteResult::failed(written.failure().step, written.failure().detail + "; kept for this run only");
}

bool PrefsStore::reopenWritable() {
    if (!readOnly_) {
        return true;
    }
    SetupOutcome setup = openAndCheckDatabase(file_);
    if (setup.state != SetupState::Ready) {
        return false;
    }
    Result<PrefsStore> fresh = makeStore(std::move(setup.db), log_);
    if (!fresh) {
        return false;
    }
    // Statements first: they belong to the connection they were prepared on.
    select_ = std::move(fresh->select_);
    upsert_ = std::move(fresh->upsert_);
    db_ = std::move(fresh->db_);
    readOnly_ = false;
    log("prefs: " + file_.string() + " can be written again");
    return true;
}

WriteResult PrefsStore::retryUnsaved() {
    if (!unsaved_.empty() && !reopenWritable()) {
        return WriteResult::failed("reopen", "prefs: " + file_.string() + " is still read-only");
    }
    for (auto it = unsaved_.begin(); it != unsaved_.end();) {
        if (WriteResult w = write(it->first, it->second); !w.ok()) {
            return w;
        }
        it = unsaved_.erase(it);
    }
    failing_ = false;
    return {};
}

WriteResult PrefsStore::write(std::string_view key, int32_t value) {
    if (!upsert_) {
        return WriteResult::failed("write", "prefs: writing '" + std::string(key) + "' failed: store is not open");
    }
    // One statement in autocommit mode is one transaction: committed when step returns DONE.
    StatementReset reset(upsert_.get());
    int rc = bindKey(upsert_.get(), key);
    if (rc == SQLITE_OK) {
        rc = sqlite3_bind_int(upsert_.get(), 2, value);
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(upsert_.get());
    }
    if (rc != SQLITE_DONE) {
        return WriteResult::failed("write", "prefs: writing '" + std::string(key) + "' failed: " + errorText(db_.get()));
    }
    return {};
}

void PrefsStore::log(std::string_view line) const {
    if (log_) {
        log_(line);
    }
}

}  // namespace tw::prefs
