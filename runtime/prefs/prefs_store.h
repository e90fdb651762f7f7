#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/prefs/int_store.h"
#include "runtime/prefs/results.h"
#include "runtime/prefs/sqlite_handles.h"

namespace tw::prefs {

using LogFn = std::function<void(std::string_view)>;

struct OpenedStore;
// The open store, or the step that failed (toString(OpenStep) names it).
using OpenResult = Result<OpenedStore>;

// Preferences kept in <dataDir>/prefs.sqlite3. Every setInt is its own committed transaction, so
// a crash never loses a write that returned. Not for concurrent use from several threads: the
// prepared statements are shared by all calls on one store.
class PrefsStore final : public IntStore {
public:
    static constexpr std::string_view kFileName = "prefs.sqlite3";

    // Creates dataDir if needed. A damaged database is renamed aside (logged) and the store
    // starts empty; any other failure comes back in the result with the step that failed.
    static OpenResult open(const std::filesystem::path& dataDir, LogFn log);

    // A store that lives only as long as this object; for tests and runs that keep nothing.
    [[nodiscard]] static PrefsStore inMemory(LogFn log = {});
    // The same in place of a store that could not be opened: values are kept for the run, and
    // every trySetInt answers that it was not saved, with `why`.
    [[nodiscard]] static PrefsStore inMemoryInstead(std::string why, LogFn log = {});

    PrefsStore(PrefsStore&&) noexcept = default;
    PrefsStore& operator=(PrefsStore&&) noexcept = default;
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;
    ~PrefsStore() override = default;

    // Returns defaultValue for a missing key, an invalid key, or a failed read (logged). Each key
    // is read from the database once and then kept in memory with every value set since (this
    // store is the file's only writer while the game runs), so a read per frame costs no query.
    [[nodiscard]] int32_t getInt(std::string_view key, int32_t defaultValue = 0) const override;

    // Commits at once; a failure is logged. Use trySetInt where the caller must know.
    // A value that cannot be written (full disk, read-only file) is still kept for this run, so
    // the game goes on with what the player did; it is written by the next write or retry that
    // succeeds.
    void setInt(std::string_view key, int32_t value) override;
    [[nodiscard]] WriteResult trySetInt(std::string_view key, int32_t value) override;

    // Writes the values kept only in memory; empty error once nothing is left unsaved.
    WriteResult retryUnsaved();
    [[nodiscard]] std::size_t unsavedCount() const { return unsaved_.size(); }
    // Called with the error the first time a value cannot be saved (again after a recovery).
    void onSaveFailure(std::function<void(std::string_view)> listener) { saveFailure_ = std::move(listener); }

private:
    PrefsStore(DatabaseHandle db, StatementHandle select, StatementHandle upsert, LogFn log);
    friend Result<PrefsStore> makeStore(DatabaseHandle db, LogFn log);

    void log(std::string_view line) const;
    WriteResult write(std::string_view key, int32_t value);
    // A store opened read-only tries the file read-write again (the disk may take writes now).
    bool reopenWritable();

    // Declared before the statements: members are destroyed in reverse, statements first.
    DatabaseHandle db_;
    StatementHandle select_;
    StatementHandle upsert_;
    LogFn log_;
    std::map<std::string, int32_t, std::less<>> unsaved_;  // kept in memory, not yet on disk
    // What each key read or written so far holds; nullopt: absent (the caller's default).
    mutable std::map<std::string, std::optional<int32_t>, std::less<>> cache_;
    std::function<void(std::string_view)> saveFailure_;
    bool failing_ = false;  // the last write failed: the listener has heard of it
    std::filesystem::path file_;  // set while the store is open read-only
    bool readOnly_ = false;
    std::string notSaved_;  // set on a stand-in for a store that could not be opened
};

struct OpenedStore {
    PrefsStore store;
    std::optional<std::filesystem::path> setAside;  // where a damaged database was moved, if it was
    // Set when the database could only be opened to read (a read-only disk): the stored values
    // are there, and every write is kept in memory only. Says why.
    std::optional<std::string> readOnly;
};

}  // namespace tw::prefs
